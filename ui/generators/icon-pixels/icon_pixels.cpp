// icon_pixels SVG OUTPUT SIZE... — renders SVG at each size as the toolkit's
// SVG icon engine draws it (premultiplied ARGB) and writes OUTPUT, a C++
// file that defines ui::PrerenderedIconPixels.
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon_pixels SVG OUTPUT SIZE...\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QIcon icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "icon_pixels: no SVG icon engine could read %s\n", argv[1]);
        return 1;
    }
    QByteArray out = "// Made by icon_pixels from the program's SVG icon; not to be edited.\n"
                     "#include \"platform/prerendered_icon.hpp\"\n\nnamespace ui {\n\nnamespace {\n\n";
    QByteArray rows;
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        // The table records only size and stride, so each image must have the exact size and the
        // one expected pixel format. An argument that is not a number reads as 0 and fails here,
        // since a null image has no valid format.
        if (image.size() != QSize(size, size) || image.format() != QImage::Format_ARGB32_Premultiplied) {
            std::fprintf(stderr, "icon_pixels: the engine drew %dx%d in format %d for %d\n", image.width(),
                         image.height(), int(image.format()), size);
            return 1;
        }
        // The size names the array, so a size given twice would define it twice.
        const QByteArray name = "Pixels" + QByteArray::number(size);
        // Aligned so that the bytes can be read as 32-bit pixels.
        out += "alignas(4) const unsigned char " + name + "[] = {";
        const auto *bytes = image.constBits();
        // Bytes go out in this machine's memory order, 24 (six pixels) to a line; size 16 gives 16
        // * 16 * 4 = 1024 of them.
        for (qsizetype b = 0; b < image.sizeInBytes(); ++b)
            out += (b % 24 ? "" : "\n   ") + QByteArray(" ") + QByteArray::number(bytes[b]) + ",";
        out += "\n};\n\n";
        rows += "    {" + QByteArray::number(size) + ", " + QByteArray::number(image.bytesPerLine()) + ", " +
                name + "},\n";
    }
    out += "const PrerenderedImage Images[] = {\n" + rows + "};\n\n";
    out += "} // namespace\n\nconst std::span<const PrerenderedImage> PrerenderedIconPixels(Images);\n\n} // "
           "namespace ui\n";
    // Nothing is written until every size has been drawn, so a failed drawing leaves an earlier
    // OUTPUT as it was.
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fprintf(stderr, "icon_pixels: could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
