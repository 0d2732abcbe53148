#include "help.h"

#include "commandbutton.h"
#include "screenplace.h"
#include "twips.h"
#include "windowstyle.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

// The inner area, placed on the screen so that the window lies over the main
// window, just below its top edge, leaving the main window's Help button
// uncovered.
constexpr QRect HelpPlace = twipsRect(936, 1416, 5412, 4920);
constexpr QRect Picture1Place = twipsRect(0, 0, 5412, 4332);
constexpr QRect CloseHelpPlace = twipsRect(2400, 4440, 852, 252);

// Whether a window besides this one is on the screen that keeps the program
// running: Qt ends the program when the last of these closes, and tooltips,
// menus and windows that belong to another window do not count.
bool otherWindowShown(const QWidget *window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [window](const QWidget *other) {
        return other != window && other->isVisible() && other->testAttribute(Qt::WA_QuitOnClose)
               && !other->parentWidget() && other->windowType() != Qt::ToolTip
               && other->windowType() != Qt::Popup;
    });
}

} // namespace

Help::Help(QWidget *parent)
    : QWidget(parent, fixedWindowFlags()),
      m_kitePicture(QStringLiteral(":/kite.bmp"))
{
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(QStringLiteral("Help"));
    // The close box is the user's way to be rid of the window for good; the
    // next Help click builds a fresh one at the stored place.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(pixelFont(QStringLiteral("Arial"), 17));
    setFixedSize(HelpPlace.size());
    placeOnScreen(this, HelpPlace);

    // Created first so that it comes first in the Tab order and takes the
    // focus when the window opens.
    CloseHelp = new CommandButton(QStringLiteral("Close"), this);
    CloseHelp->setObjectName(QStringLiteral("CloseHelp"));
    CloseHelp->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 16));
    CloseHelp->setGeometry(CloseHelpPlace);
    connect(CloseHelp, &QPushButton::clicked, this, &Help::CloseHelp_Click);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(Picture1Place);
    // A 2-pixel sunken border, so the picture's full width fits inside; the
    // label clips its lowest rows, which are only sky.
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(2);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setPixmap(QPixmap(QStringLiteral(":/usage-notes.bmp")));
    Picture1->setFocusPolicy(Qt::StrongFocus);

    setTabOrder(CloseHelp, Picture1);
    CloseHelp->setFocus();
}

void Help::paintEvent(QPaintEvent *)
{
    // The kite lies under the notes and never shows; it only stands in for the
    // window's background.
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_kitePicture);
}

void Help::CloseHelp_Click()
{
    Help *window = helpWindow();
    // Hidden, not closed: the window keeps its place for the next Help click.
    // As the last window on the screen it closes, though, so that the program
    // ends with it instead of running on with no window to end it by.
    if (otherWindowShown(window))
        window->setVisible(false);
    else
        window->close();
}

Help *helpWindow()
{
    static QPointer<Help> window;
    if (!window)
        window = new Help;
    return window;
}
