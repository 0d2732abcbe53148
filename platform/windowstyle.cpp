#include "windowstyle.h"

#include <QFontDatabase>
#include <QHash>

Qt::WindowFlags fixedWindowFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
         | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

QFont pixelFont(const QString &family, int pixels)
{
    const QStringList wanted{family, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                             QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")};
    // The first installed face of the list, looked up once per family: left
    // to the font matcher, every missing face on the list costs a fallback
    // search at start-up, for every font.
    static QHash<QString, QStringList> resolved;
    auto found = resolved.find(family);
    if (found == resolved.end()) {
        // The plain list of installed families: asking for each face by name
        // would send every missing one through the font matcher's aliases.
        static const QStringList installed = QFontDatabase::families();
        QStringList faces = wanted;
        for (const QString &face : wanted) {
            if (installed.contains(face, Qt::CaseInsensitive)) {
                faces = QStringList{face};
                break;
            }
        }
        found = resolved.insert(family, faces);
    }
    QFont font;
    font.setFamilies(*found);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setWeight(QFont::Normal);
    return font;
}
