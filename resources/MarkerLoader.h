#pragma once
#include <QImage>
#include <QStringList>

#include "MarkerPictures.h"

// The folders searched for the marker picture files, in order: beside the program (so a
// picture put there wins), then the installed data folder.
QStringList MarkerPictureFolders();

// A marker picture with its background made see-through: the first of its files among
// MarkerPictureFolders() that reads as a picture, else the built-in drawing the files are
// made from. Never fails, so a lone copy of the program still shows its markers; a missing
// or unreadable file is passed over without a word.
QImage LoadMarkerPicture(TMarkerKind kind, bool enabled);
