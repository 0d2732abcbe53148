#include "form1.h"

#include "help.h"
#include "recordingmessages.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// ScaledScreen: run with a scale factor (QT_SCALE_FACTOR) on a 1280 x 1024
// screen, where the stored places no longer fit the screen the scaled windows
// see. TwoScreens: run on two screens, the primary one right of the one that
// holds the stored places.
namespace {

QRect available(const QWidget &window)
{
    return window.screen()->availableGeometry();
}

// Whether the label's caption, drawn as the label draws it but unclipped at
// the window's pixel ratio, leaves any ink outside the label.
bool captionCutOff(const QLabel &label)
{
    const int pad = 40;
    const qreal ratio = label.devicePixelRatioF();
    QImage image(QSize(label.width() + 2 * pad, label.height()) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(label.font());
        painter.setPen(Qt::black);
        painter.drawText(QRect(pad, 0, label.width(), label.height()), int(label.alignment()), label.text());
    }
    const int first = int(pad * ratio);
    const int last = int((pad + label.width()) * ratio);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((x < first || x >= last) && qGray(image.pixel(x, y)) < 192)
                return true;
    return false;
}

// The window lies on the screen's available area, moved no further than it
// had to be from its stored top-left corner; one taller than the area starts
// at the area's top.
void expectOnScreen(const QWidget &window, QPoint stored)
{
    const QRect area = available(window);
    const QRect frame = window.frameGeometry();
    EXPECT_EQ(window.geometry().left(), stored.x());
    if (frame.height() > area.height()) {
        EXPECT_EQ(frame.top(), area.top());
        return;
    }
    EXPECT_TRUE(area.contains(frame)) << "frame at " << frame.top() << " + " << frame.height();
    if (window.geometry().top() != stored.y()) {
        EXPECT_EQ(frame.bottom(), area.bottom()) << "moved further than it had to be";
    }
}

TEST(ScaledScreen, WindowsLieOnTheScreen)
{
    ASSERT_GT(qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(), 1.0);
    RecordingMessages messages;
    Form1 form(&messages);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    {
        SCOPED_TRACE("main window");
        expectOnScreen(form, QPoint(78, 110));
    }
    auto *help = form.findChild<QPushButton *>(QStringLiteral("HelpButton"));
    if (form.frameGeometry().height() <= available(form).height()) {
        EXPECT_TRUE(available(form).contains(QRect(help->mapToGlobal(QPoint(0, 0)), help->size())));
    }

    QTest::mouseClick(help, Qt::LeftButton);
    Help *notes = helpWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notes));
    {
        SCOPED_TRACE("help window");
        expectOnScreen(*notes, QPoint(78, 118));
    }
    notes->close();
}

TEST(ScaledScreen, NoCaptionIsCutOff)
{
    RecordingMessages messages;
    Form1 form(&messages);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_GT(form.devicePixelRatioF(), 1.0);
    for (const QLabel *label : form.findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_FALSE(captionCutOff(*label));
    }
}

TEST(TwoScreens, EachWindowOpensOnTheScreenOfItsPlace)
{
    QScreen *left = QGuiApplication::screenAt(QPoint(78, 110));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(left, QGuiApplication::primaryScreen());
    RecordingMessages messages;
    Form1 form(&messages);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.screen(), left);
    EXPECT_EQ(form.geometry().topLeft(), QPoint(78, 110));

    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("HelpButton")), Qt::LeftButton);
    Help *notes = helpWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notes));
    EXPECT_EQ(notes->screen(), left);
    EXPECT_EQ(notes->geometry().topLeft(), QPoint(78, 118));
    notes->close();
}

} // namespace
