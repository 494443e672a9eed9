#include "look/fonts.hpp"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>
#include <array>
#include <string_view>

#include "look/stand_ins.hpp"
#include "platform/platform.hpp"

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

// The families, each behind its stand-in where it has one.
QStringList WithStandIns(const QStringList &families)
{
    QStringList all;
    for (const QString &family : families) {
        if (const QString standIn = StandInForFace(family); !standIn.isEmpty())
            all << standIn;
        all << family;
    }
    return all;
}

QFont WithPixelSize(QStringList families, int pixels)
{
    QFont font;
    font.setFamilies(WithStandIns(families));
    font.setPixelSize(pixels);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(platform::Hinting());
    return font;
}

// Whether the face lacks a character of the text, other than a control.
// Latin-1 answers are kept, so that a long text costs a look-up a
// character; and of a text that changed, only what changed is looked at.
class FaceCoverage {
public:
    explicit FaceCoverage(const QFont &font) : metrics_(font) {}

    bool lacksSomeOf(const QString &text)
    {
        // What the last text and this one share at either end was looked
        // at already (a pair split there is looked at whole).
        const qsizetype shorter = std::min(text.size(), last_.size());
        qsizetype head =
            std::mismatch(text.cbegin(), text.cbegin() + shorter, last_.cbegin()).first - text.cbegin();
        qsizetype tail =
            std::mismatch(text.crbegin(), text.crbegin() + (shorter - head), last_.crbegin()).first -
            text.crbegin();
        head = std::max<qsizetype>(head - 1, 0);
        tail = std::max<qsizetype>(tail - 1, 0);
        last_ = text;
        return lacksSome(QStringView(text).sliced(head, text.size() - head - tail));
    }

    bool lacksSome(QStringView text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            if (!has(c))
                return true;
        }
        return false;
    }

private:
    bool has(char32_t c)
    {
        const auto look = [this, c] {
            return QChar::category(c) == QChar::Other_Control || metrics_.inFontUcs4(c);
        };
        if (c >= known_.size())
            return look();
        if (known_[c] == Unknown)
            known_[c] = look() ? Has : Lacks;
        return known_[c] == Has;
    }

    enum Answer : unsigned char { Unknown, Has, Lacks };
    QFontMetrics metrics_;
    std::array<Answer, 256> known_{};
    QString last_; // the box's text when last looked at
};

// One box's watch; it ends once the box has taken the faces behind.
class BoxFallbackWatch : public QObject {
public:
    explicit BoxFallbackWatch(QLineEdit *box) : QObject(box), box_(box), coverage_(box->font())
    {
        // Input methods talk to the control that holds the focus. A list's
        // field gives its focus to its list, and the list hands their events
        // to the field's event() itself, past the field's filters: a field's
        // pre-edit is heard of at its list.
        box->installEventFilter(this);
        if (auto *list = qobject_cast<QComboBox *>(box->parentWidget()); list && list->lineEdit() == box)
            list->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (coverage_.lacksSomeOf(text))
                fallBack();
        });
        if (coverage_.lacksSomeOf(box->text()))
            fallBack();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod) {
            const auto *input = static_cast<QInputMethodEvent *>(event);
            if (coverage_.lacksSome(input->preeditString()) || coverage_.lacksSome(input->commitString()))
                fallBack();
        }
        return false;
    }

private:
    void fallBack()
    {
        // The whole face first, then the faces behind it.
        QFont font = WithoutStandIns(box_->font());
        font.setStyleStrategy(QFont::PreferDefault);
        box_->setFont(font);
        deleteLater();
    }

    QLineEdit *box_;
    FaceCoverage coverage_;
};

// Whether a stand-in draws a fixed text. A stand-in holds printable ASCII,
// which is what the fixed texts are written in; a text that is not (the
// contact address is the builder's to choose) is drawn in the whole face.
bool StandInDraws(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u' ' && c <= u'~') || c.category() == QChar::Other_Control;
    });
}

// A label's or button's caption; nothing for other controls.
QString FixedText(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    return {};
}

// A list's entries, those it holds and those added to it later: once one is
// beyond the stand-in, the list takes the whole face, and the watch ends.
class ListFallbackWatch : public QObject {
public:
    explicit ListFallbackWatch(QComboBox *list) : QObject(list), list_(list)
    {
        connect(list->model(), &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { lookAt(first, last + 1); });
        lookAt(0, list->count());
    }

private:
    void lookAt(int from, int to)
    {
        for (int i = from; i < to; ++i) {
            if (!StandInDraws(list_->itemText(i))) {
                list_->setFont(WithoutStandIns(list_->font()));
                list_->model()->disconnect(this);
                deleteLater();
                return;
            }
        }
    }

    QComboBox *list_;
};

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
    RegisterStandIns();
    QFont font =
        WithPixelSize({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}, DefaultPixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QFont WithoutStandIns(QFont font)
{
    QStringList families = font.families();
    families.removeIf([](const QString &family) { return !FaceOfStandIn(family).isEmpty(); });
    font.setFamilies(families);
    return font;
}

void UseFallbackFacesWhereNeeded(QWidget *window)
{
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (auto *list = qobject_cast<QComboBox *>(control))
            new ListFallbackWatch(list);
        else if (!StandInDraws(FixedText(control)))
            control->setFont(WithoutStandIns(control->font()));
    }
    // The boxes are watched in the faces they are left with (a list's field
    // takes its list's).
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        new BoxFallbackWatch(box);
}

QFont FaceWithFallbacks(const char *face, int points)
{
    platform::RegisterCarriedFaces();
    RegisterStandIns();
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
        font.setFamilies(WithStandIns(families));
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
}

} // namespace ui
