#pragma once

class QWidget;

// The few X11 operations the shadow window needs. On any other platform (offscreen,
// Wayland without XWayland) they report "not available" and do nothing.

// True when the screen of `widget` has a compositing manager: some client owns the
// _NET_WM_CM_S<screen> selection. Translucent windows show black without one.
bool HasCompositingManager(const QWidget* widget);
// Tests force the answer (0 or 1); -1 goes back to asking the X server.
void SetCompositingManagerOverride(int present);

// Stacks `lower` directly beneath the top-level X window that holds `upper` (its
// window-manager frame when it has one). Returns false when that could not be done.
bool RestackBelow(QWidget* lower, QWidget* upper);
