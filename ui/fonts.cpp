#include "fonts.hpp"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QStringList>

#include <algorithm>
#include <array>
#include <string_view>

#include "platform.hpp"

namespace ui {

namespace {

constexpr int DesignDotsPerInch = 96;
constexpr int PointsPerInch = 72;

// The default face is 10 pixels high (7.5 points at 96 dpi).
constexpr int DefaultPixelSize = 10;

struct Substitute {
    std::string_view face;
    std::array<const char *, 2> lookAlikes;
};

// Look-alikes come from the font packages the set-up installs.
constexpr std::array<Substitute, 2> Substitutes = {{
    {"Utah Condensed", {"DejaVu Sans Condensed", "Liberation Sans Narrow"}},
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
}};

QFont WithPixelSize(QStringList families, int pixels)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(platform::Hinting());
    return font;
}

} // namespace

WindowFontWhileBuilding::WindowFontWhileBuilding(const QFont &windowFont) : saved_(QApplication::font())
{
    QApplication::setFont(windowFont);
}

WindowFontWhileBuilding::~WindowFontWhileBuilding()
{
    QApplication::setFont(saved_);
}

void FollowDesktopFont()
{
    QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

QFont DefaultWindowFont()
{
    platform::RegisterCarriedFaces();
    return WithPixelSize({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
                         DefaultPixelSize);
}

QFont FaceWithFallbacks(const char *face, int points)
{
    platform::RegisterCarriedFaces();
    // A face that is not installed is left out of the request: looking for
    // it in vain costs a search of every face before the look-alikes are
    // tried. (Asking for its styles is the cheap way to ask.)
    QStringList families;
    if (!QFontDatabase::styles(QString::fromLatin1(face)).isEmpty())
        families << QString::fromLatin1(face);
    const auto substitute = std::find_if(Substitutes.begin(), Substitutes.end(),
                                         [face](const Substitute &row) { return row.face == face; });
    if (substitute != Substitutes.end()) {
        for (const char *lookAlike : substitute->lookAlikes)
            families << QString::fromLatin1(lookAlike);
    }
    QFont font = WithPixelSize(families, points * DesignDotsPerInch / PointsPerInch);
    if (platform::CondensedIsAStretch() && substitute != Substitutes.end() &&
        std::string_view(face).ends_with("Condensed")) {
        families << QStringLiteral("DejaVu Sans");
        font.setFamilies(families);
        font.setStretch(QFont::Condensed);
    }
    return font;
}

void ApplyFonts(std::span<const FontRow> rows, const QHash<QString, QWidget *> &controls)
{
    for (const FontRow &row : rows) {
        auto *label = qobject_cast<QLabel *>(controls.value(QString::fromLatin1(row.control)));
        Q_ASSERT(label);
        // Captions in a face of their own are fixed ASCII text, which the
        // face has: no fallback faces need be looked for.
        QFont font = FaceWithFallbacks(row.face, row.points);
        font.setStyleStrategy(QFont::NoFontMerging);
        label->setFont(font);
        label->setAlignment(row.alignment);
    }
    if (!rows.empty())
        ApplyShades(rows, controls,
                    controls.value(QString::fromLatin1(rows.front().control))->window()->palette());
}

void ApplyShades(std::span<const FontRow> rows, const QHash<QString, QWidget *> &controls,
                 const QPalette &palette)
{
    for (const FontRow &row : rows) {
        if (!row.colour)
            continue;
        QWidget *label = controls.value(QString::fromLatin1(row.control));
        QPalette own = label->palette();
        own.setColor(QPalette::WindowText, ShadeFor(*row.colour, palette));
        label->setPalette(own);
    }
}

} // namespace ui
