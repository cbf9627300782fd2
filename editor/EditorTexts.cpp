// The built-in Chinese texts, fonts and button pictures that replace the layout's design texts.
#include "UnitMP3Editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "EditorFonts.h"
#include "EditorPictures.h"
#include "MarkerImage.h"
#include "PictureButton.h"
#include "SidePageControl.h"
#include "TimeField.h"

namespace {
// A font change on a control keeps its other attributes, bold included.
void SetFamilyAndSize(QWidget* w, const QFont& builtIn)
{
    // Copying the widget's current font, rather than setting builtIn outright, is what lets the
    // weight and other attributes survive while only the family and size change.
    QFont font = w->font();
    font.setFamily(builtIn.family());
    font.setPointSize(builtIn.pointSize());
    w->setFont(font);
}
}

void TFrmMP3Editor::ApplyBuiltInTexts()
{
    // The message table is loaded first because Label25 below takes its opening text from
    // FMessages, not from the editor texts.
    FMessages = BuiltInMessages();

    // Controls that keep the layout's font hold it as their own before the window's changes.
    for (QWidget* w : {static_cast<QWidget*>(Label12), static_cast<QWidget*>(RzMaskEdit1),
                       static_cast<QWidget*>(RzMaskEdit2)})
        w->setFont(LayoutFont());
    // Setting the window's font passes it down to every child that has no font of its own, which
    // is why Label12 and the two mask edits were given LayoutFont just above.
    const QFont builtIn = BuiltInFont();
    setFont(builtIn);
    // These four labels take the built-in family and size but keep their own weight, which a plain
    // setFont would replace.
    for (QWidget* w : {static_cast<QWidget*>(Label11), static_cast<QWidget*>(LabelStart),
                       static_cast<QWidget*>(LabelEnd), static_cast<QWidget*>(Label25)})
        SetFamilyAndSize(w, builtIn);

    QApplication::setApplicationDisplayName(ApplicationTitle());
    setWindowTitle(ApplicationTitle());

    const TEditorTexts t = BuiltInEditorTexts();
    Label11->setText(t.ProductTitle);
    // Without adjustSize the label keeps its layout width and a longer title would be cut off;
    // Label25 is resized for the same reason.
    Label11->adjustSize();
    RzBmpButton2->setToolTip(t.MinimiseHint);
    RzBmpButton1->setToolTip(t.CloseHint);
    BtnPlayStart->setText(t.PlayCaption);
    BtnStop->setText(t.StopCaption);
    LabelStart->setText(t.StartCaption);
    LabelEnd->setText(t.EndCaption);
    Label1->setText(t.ZeroTime);
    Label25->setText(FMessages.Ms_Opening);
    Label25->adjustSize();
    // The tab is addressed by index, so this assumes the standard page is the first tab.
    RzPageControl1->SetTabCaption(0, t.StandardTab);
    Label23->setText(t.FileSizeCaption);
    Label13->setText(t.EncodingCaption);
    Label14->setText(t.ChannelCaption);
    Label15->setText(t.SampleRateCaption);
    Label16->setText(t.BitrateCaption);
    Label17->setText(t.LengthCaption);
    RzCheckBox1->setText(t.IncludeCaption);
    Label3->setText(t.TitleCaption);
    Label4->setText(t.ArtistCaption);
    Label5->setText(t.AlbumCaption);
    Label9->setText(t.GenreCaption);
    Label8->setText(t.TrackCaption);
    Label6->setText(t.YearCaption);
    Label7->setText(t.CommentCaption);
    ImageStart->setToolTip(t.StartMarkerHint);
    ImageEnd->setToolTip(t.EndMarkerHint);
    Label12->setText(t.Instructions);

    // The calls below read ImageList1 in order: two pictures for the open button, three for save
    // starting at index 2, and two for about starting at index 5, seven in all.
    ImageList1 = DrawButtonImageList({t.OpenButton, t.SaveButton, t.AboutButton}, builtIn);
    BtnOpenMp3->SetPictures(ImageList1[0], ImageList1[1]);
    BtnSaveMp3->SetPictures(ImageList1[2], ImageList1[3], ImageList1[4]);
    BtnAbout->SetPictures(ImageList1[5], ImageList1[6]);
}
