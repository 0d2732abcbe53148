// Writes the images of an .ico file as PNGs, one folder per size, for the
// desktop's icon theme: icon_png <file.ico> <out-folder> <name>
// gives <out-folder>/<w>x<h>/<name>.png for every image in the file.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: icon_png <file.ico> <out-folder> <name>\n");
        return 2;
    }
    QImageReader reader(args[1], "ico");
    const int count = reader.imageCount();
    if (count <= 0) {
        std::fprintf(stderr, "icon_png: no images in %s: %s\n", qPrintable(args[1]), qPrintable(reader.errorString()));
        return 1;
    }
    for (int index = 0; index < count; ++index) {
        if (!reader.jumpToImage(index)) {
            std::fprintf(stderr, "icon_png: cannot reach image %d of %s\n", index, qPrintable(args[1]));
            return 1;
        }
        const QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "icon_png: cannot read image %d: %s\n", index, qPrintable(reader.errorString()));
            return 1;
        }
        const QString folder = QStringLiteral("%1/%2x%3").arg(args[2]).arg(image.width()).arg(image.height());
        const QString file = folder + QLatin1Char('/') + args[3] + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "icon_png: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
