// The window's controls at their layout places, with their design texts.
#include "UnitMP3Editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "BorderlessChrome.h"
#include "EditorFonts.h"
#include "EditorPictures.h"
#include "MarkerImage.h"
#include "PictureButton.h"
#include "SidePageControl.h"
#include "SkinPainter.h"
#include "TimeField.h"
#include "TitleStrip.h"
#include "TrackBar.h"

namespace {
const QColor FrameColour(50, 152, 204);  // track bar, page control and edit boxes
const QColor StartGreen(0, 128, 0);
const QColor EndRed(255, 0, 0);

template <typename T>
T* Place(T* control, const char* name, int left, int top, int width = -1, int height = -1)
{
    control->setObjectName(QString::fromLatin1(name));
    if (width < 0) {
        control->adjustSize();
        control->move(left, top);
    } else {
        control->setGeometry(left, top, width, height);
    }
    return control;
}

QLabel* TextLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width = -1,
                  Qt::Alignment align = Qt::AlignLeft)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(align | Qt::AlignVCenter);
    return Place(label, name, left, top, width, width < 0 ? -1 : 16);
}

void SetTextColour(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

QString EditFrameStyle(const QColor& text, const QColor& frame)
{
    return QStringLiteral("QLineEdit { color: %1; border: 1px solid %2; background: white; padding: 0 1px; }"
                          "QLineEdit:disabled { color: #a0a0a0; border-color: #b4b4b4; background: #f4f4f4; }")
        .arg(text.name(), frame.name());
}
}

void TFrmMP3Editor::CreateControls()
{
    InstallFontSubstitutes();
    setFont(LayoutFont());
    FSkin = PaintSkin(TSkinLayout{QSize(592, 452), 104, 424});
    PaintHeadphones(FSkin, QPoint(16, 26));

    Label10 = Place(new TTitleStrip(this), "Label10", 0, 0, 592, 105);

    Label11 = new QLabel(QStringLiteral("Tessary"), this);
    SetTextColour(Label11, Qt::white);
    QFont bold = Label11->font();
    bold.setBold(true);
    Label11->setFont(bold);
    Place(Label11, "Label11", 12, 8);

    RzBmpButton2 = Place(new TPictureButton(this), "RzBmpButton2", 513, 1, 27, 20);
    RzBmpButton2->SetPictures(DrawChromeButton(false, false), DrawChromeButton(false, true));
    RzBmpButton2->setToolTip(QStringLiteral("Minimize"));
    RzBmpButton1 = Place(new TPictureButton(this), "RzBmpButton1", 540, 1, 40, 20);
    RzBmpButton1->SetPictures(DrawChromeButton(true, false), DrawChromeButton(true, true));
    RzBmpButton1->setToolTip(QStringLiteral("Close"));

    BtnOpenMp3 = Place(new TPictureButton(this), "BtnOpenMp3", 187, 34, 64, 64);
    BtnSaveMp3 = Place(new TPictureButton(this), "BtnSaveMp3", 267, 34, 64, 64);
    BtnAbout = Place(new TPictureButton(this), "BtnAbout", 515, 34, 64, 64);
    // Reached by Tab; a mouse click does not leave a focus frame on the picture.
    for (TPictureButton* b : {BtnOpenMp3, BtnSaveMp3, BtnAbout})
        b->setFocusPolicy(Qt::TabFocus);

    LabelStart = TextLabel(this, "LabelStart", QStringLiteral("Start tag"), 240, 120, 43, Qt::AlignRight);
    SetTextColour(LabelStart, StartGreen);
    RzMaskEdit1 = Place(new TTimeField(this), "RzMaskEdit1", 288, 116, 96, 21);
    RzMaskEdit1->setStyleSheet(EditFrameStyle(StartGreen, StartGreen));
    LabelEnd = TextLabel(this, "LabelEnd", QStringLiteral("End tag"), 246, 144, 37, Qt::AlignRight);
    SetTextColour(LabelEnd, EndRed);
    RzMaskEdit2 = Place(new TTimeField(this), "RzMaskEdit2", 288, 140, 96, 21);
    RzMaskEdit2->setStyleSheet(EditFrameStyle(EndRed, EndRed));

    BtnPlayStart = Place(new QPushButton(QStringLiteral("&Play"), this), "BtnPlayStart", 393, 114, 88, 48);
    BtnPlayStart->setIcon(DrawPreviewGlyph(true));
    BtnStop = Place(new QPushButton(QStringLiteral("&Stop"), this), "BtnStop", 484, 114, 88, 48);
    BtnStop->setIcon(DrawPreviewGlyph(false));

    Label1 = TextLabel(this, "Label1", QStringLiteral("000:00:00.000"), 33, 193, 92, Qt::AlignRight);
    TrackBarPos = Place(new TTrackBar(this), "TrackBarPos", 128, 189, 449, 20);
    TrackBarPos->SetThumbPictures(DrawTrackBarThumbs());
    TrackBarPos->SetFrameColour(FrameColour);

    // The markers lie over the track bar's upper edge, so they come after it.
    ImageStart = Place(new TMarkerImage(this), "ImageStart", 129, 173, 16, 16);
    ImageStart->setToolTip(QStringLiteral("Drag to set start tag"));
    ImageEnd = Place(new TMarkerImage(this), "ImageEnd", 560, 173, 16, 16);
    ImageEnd->setToolTip(QStringLiteral("Drag to set end tag"));

    RzPageControl1 = Place(new TSidePageControl(this), "RzPageControl1", 21, 225, 553, 184);
    RzPageControl1->SetFrameColour(FrameColour);
    TabSheet2 = RzPageControl1->AddPage(QStringLiteral("TabSheet2"), QStringLiteral("Standard"));
    TabSheet1 = RzPageControl1->AddPage(QStringLiteral("TabSheet1"), Id3TabCaption());
    CreateInformationPage(TabSheet2);
    CreateTagPage(TabSheet1);
    RzPageControl1->SetCurrentIndex(0);

    PanelState = Place(new QWidget(this), "PanelState", 201, 201, 190, 50);
    PanelState->setAutoFillBackground(true);
    PanelState->setPalette(QPalette(Qt::white));
    Image1 = Place(new QLabel(PanelState), "Image1", 0, 0, 190, 50);
    Image1->setPixmap(DrawBusyPanel(QSize(190, 50)));
    Label25 = new QLabel(QStringLiteral("Opening......"), PanelState);
    SetTextColour(Label25, Qt::white);
    Place(Label25, "Label25", 32, 19);
    PanelState->hide();

    ImageFileState1 = Place(new QLabel(this), "ImageFileState1", 10, 430, 16, 16);
    ImageFileState1->setPixmap(DrawFileStateIcon(true));
    ImageFileState1->hide();
    ImageFileState2 = Place(new QLabel(this), "ImageFileState2", 10, 430, 16, 16);
    ImageFileState2->setPixmap(DrawFileStateIcon(false));
    Label12 = new QLabel(this);
    SetTextColour(Label12, Qt::white);
    Place(Label12, "Label12", 30, 431, 552, 16);

    TimerPos = new QTimer(this);
    TimerPos->setObjectName(QStringLiteral("TimerPos"));
    TimerPos->setInterval(1000);

    // The No file state of the layout: what needs a loaded file starts off.
    for (QWidget* w : {static_cast<QWidget*>(BtnSaveMp3), static_cast<QWidget*>(BtnPlayStart),
                       static_cast<QWidget*>(BtnStop), static_cast<QWidget*>(TrackBarPos),
                       static_cast<QWidget*>(RzCheckBox1), static_cast<QWidget*>(RzEdit1),
                       static_cast<QWidget*>(RzEdit2), static_cast<QWidget*>(RzEdit3),
                       static_cast<QWidget*>(RzComboBox1), static_cast<QWidget*>(RzEdit5),
                       static_cast<QWidget*>(RzEdit6), static_cast<QWidget*>(RzEdit7),
                       static_cast<QWidget*>(ImageStart), static_cast<QWidget*>(ImageEnd),
                       static_cast<QWidget*>(LabelStart), static_cast<QWidget*>(LabelEnd),
                       static_cast<QWidget*>(RzMaskEdit1), static_cast<QWidget*>(RzMaskEdit2)})
        w->setEnabled(false);

    SetTabOrder();
    ConnectHandlers();
}

void TFrmMP3Editor::CreateInformationPage(QWidget* page)
{
    struct Row {
        QLabel** caption;
        const char* captionName;
        const char* design;
        QLabel** value;
        const char* valueName;
        int top;
    };
    const Row rows[] = {
        {&Label23, "Label23", "File size:", &Label24, "Label24", 16},
        {&Label13, "Label13", "Encoding:", &Label18, "Label18", 42},
        {&Label14, "Label14", "Channel:", &Label19, "Label19", 70},
        {&Label15, "Label15", "SampleRate:", &Label20, "Label20", 98},
        {&Label16, "Label16", "Bitrate:", &Label21, "Label21", 126},
        {&Label17, "Label17", "Length:", &Label22, "Label22", 154},
    };
    for (const Row& row : rows) {
        // Captions end at x 104, values start at x 116.
        *row.caption = TextLabel(page, row.captionName, QString::fromLatin1(row.design), 0, row.top, 104,
                                 Qt::AlignRight);
        *row.value = TextLabel(page, row.valueName, QString(), 116, row.top, 300);
    }
}

void TFrmMP3Editor::CreateTagPage(QWidget* page)
{
    RzCheckBox1 = Place(new QCheckBox(QStringLiteral("Include"), page), "RzCheckBox1", 104, 14, 105, 17);

    const QString style = EditFrameStyle(Qt::black, FrameColour);
    auto edit = [&](const char* name, int left, int top, int width, int limit) {
        auto* e = Place(new QLineEdit(page), name, left, top, width, 21);
        if (limit > 0)
            e->setMaxLength(limit);
        e->setStyleSheet(style);
        return e;
    };
    auto caption = [&](const char* name, const char* design, int right, int top) {
        return TextLabel(page, name, QString::fromLatin1(design), right - 100, top + 2, 100, Qt::AlignRight);
    };
    Label3 = caption("Label3", "Title:", 98, 38);
    RzEdit1 = edit("RzEdit1", 104, 38, 369, 30);
    Label4 = caption("Label4", "Artist:", 98, 66);
    RzEdit2 = edit("RzEdit2", 104, 66, 369, 30);
    Label5 = caption("Label5", "Album:", 98, 94);
    RzEdit3 = edit("RzEdit3", 104, 94, 369, 0);  // the album box has no limit
    Label9 = caption("Label9", "Genre:", 98, 122);
    RzComboBox1 = Place(new QComboBox(page), "RzComboBox1", 104, 122, 133, 21);
    RzComboBox1->setEditable(false);
    RzComboBox1->setMaxVisibleItems(16);
    Label8 = caption("Label8", "TrackNumber:", 330, 122);
    RzEdit5 = edit("RzEdit5", 336, 122, 49, 3);
    Label6 = caption("Label6", "Year:", 426, 122);
    RzEdit6 = edit("RzEdit6", 432, 122, 41, 4);
    Label7 = caption("Label7", "Comment:", 98, 150);
    RzEdit7 = edit("RzEdit7", 104, 150, 369, 30);
}

void TFrmMP3Editor::SetTabOrder()
{
    const QList<QWidget*> order = {RzMaskEdit1, RzMaskEdit2, BtnPlayStart, BtnStop, TrackBarPos,
                                   RzPageControl1, BtnOpenMp3, BtnSaveMp3, BtnAbout};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    const QList<QWidget*> tagOrder = {RzCheckBox1, RzEdit1, RzEdit2, RzEdit3, RzComboBox1, RzEdit5, RzEdit6, RzEdit7};
    for (qsizetype i = 1; i < tagOrder.size(); ++i)
        setTabOrder(tagOrder[i - 1], tagOrder[i]);
    // The close and minimise buttons are skipped by Tab.
    RzBmpButton1->setFocusPolicy(Qt::NoFocus);
    RzBmpButton2->setFocusPolicy(Qt::NoFocus);
}

void TFrmMP3Editor::ConnectHandlers()
{
    auto guard = [this](void (TFrmMP3Editor::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(RzBmpButton1, &QAbstractButton::clicked, this, [this] { close(); });
    connect(RzBmpButton2, &QAbstractButton::clicked, this, [] { MinimiseApplication(); });
    connect(BtnOpenMp3, &QAbstractButton::clicked, this, guard(&TFrmMP3Editor::BtnOpenMp3Click));
    connect(BtnSaveMp3, &QAbstractButton::clicked, this, guard(&TFrmMP3Editor::BtnSaveMp3Click));
    connect(BtnAbout, &QAbstractButton::clicked, this, guard(&TFrmMP3Editor::BtnAboutClick));
    connect(BtnPlayStart, &QAbstractButton::clicked, this, guard(&TFrmMP3Editor::BtnPlayStartClick));
    connect(BtnStop, &QAbstractButton::clicked, this, guard(&TFrmMP3Editor::BtnStopClick));
    connect(TimerPos, &QTimer::timeout, this, [this] {
        Guarded([this] {
            try {
                TimerPosTimer();
            } catch (...) {
                // Ticks go on under a message box: a player failing while polled would
                // otherwise raise a new box every second.
                TimerPos->stop();
                SetPreviewing(false);
                throw;
            }
        });
    });
    // Runs for changes made by code as well as by the user.
    connect(RzCheckBox1, &QCheckBox::toggled, this, guard(&TFrmMP3Editor::RzCheckBox1Click));
    connect(TrackBarPos, &QAbstractSlider::valueChanged, this, guard(&TFrmMP3Editor::TrackBarPosChange));
    for (TTimeField* field : {RzMaskEdit1, RzMaskEdit2})
        connect(field, &QLineEdit::textChanged, this,
                [this, field] { Guarded([this, field] { RzMaskEdit1Change(field); }); });

    connect(ImageStart, &TMarkerImage::MouseDown, this, [this](Qt::MouseButton b, QPoint p) {
        Guarded([&] { ImageStartMouseDown(b, p); });
    });
    connect(ImageStart, &TMarkerImage::MouseMove, this, [this](QPoint p) { Guarded([&] { ImageStartMouseMove(p); }); });
    connect(ImageStart, &TMarkerImage::MouseUp, this, [this](Qt::MouseButton b, QPoint p) {
        Guarded([&] { ImageStartMouseUp(b, p); });
    });
    connect(ImageEnd, &TMarkerImage::MouseDown, this, [this](Qt::MouseButton b, QPoint p) {
        Guarded([&] { ImageEndMouseDown(b, p); });
    });
    connect(ImageEnd, &TMarkerImage::MouseMove, this, [this](QPoint p) { Guarded([&] { ImageEndMouseMove(p); }); });
    connect(ImageEnd, &TMarkerImage::MouseUp, this, [this](Qt::MouseButton b, QPoint p) {
        Guarded([&] { ImageEndMouseUp(b, p); });
    });
}
