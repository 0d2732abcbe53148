#include "offscreenraise.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

// The window tests need a QApplication; they type numbers with a full stop.
int main(int argc, char *argv[])
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    dropOffscreenRaiseWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
