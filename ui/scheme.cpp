/*
 * Measures how far apart two palette colours are in brightness, and picks from that the shade of a
 * label and the colour of the edges drawn round controls. A colour's channels are made linear and
 * weighted into one luminance, and ContrastRatio sets two luminances against each other; the
 * choices below compare that ratio with LeastContrast. IsDark comes first in both choices: a light
 * palette gets the design's shade, or no edge colour. Nothing is remembered between calls apart
 * from constant tables, so a changed palette counts from the next call on.
 */
#include "scheme.hpp"

#include <QPainter>
#include <QWidget>

#include <array>
#include <cmath>

namespace ui {

namespace {

// Undoes the sRGB encoding of one channel, given as a fraction from 0 to 1, so that channels can
// be added up as amounts of light. Near black the curve is a straight line and above it a power:
// 10 of 255 is 0.0392 and takes the line, giving 0.0030, while 11 of 255 is 0.0431 and takes the
// power, giving 0.0033. A middle value of 0.5 comes out as only 0.214, which is why the encoded
// values cannot be averaged for brightness.
double Linear(double channel)
{
    // The 0.03928 must stay the limit that the table was made with. With another one, a channel
    // near it could come out differently by the table and by this function.
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Linear() of every 8-bit channel value, as a colour of 8-bit channels
// gives it (the tests check each against Linear()): palettes are made of
// such colours, and looking them up spares the start-up the power function
// and the pages of the maths library it touches.
constexpr std::array<double, 256> LinearOf8Bit = {{0,
                                                   0.00030352700149911474,
                                                   0.00060705400299822948,
                                                   0.000910580968455449,
                                                   0.001214108005996459,
                                                   0.0015176349714536785,
                                                   0.001821161936910898,
                                                   0.0021246889023681173,
                                                   0.0024282160119929179,
                                                   0.0027317429774501374,
                                                   0.003035269942907357,
                                                   0.0033465358583530474,
                                                   0.003676507403618765,
                                                   0.004024717081076783,
                                                   0.0043914420808407696,
                                                   0.0047769535027657132,
                                                   0.0051815170942417351,
                                                   0.0056053920086550531,
                                                   0.006048833397749598,
                                                   0.0065120911557696943,
                                                   0.0069954105365182869,
                                                   0.0074990323763054999,
                                                   0.0080231932999944022,
                                                   0.0085681259118684083,
                                                   0.0091340589728262089,
                                                   0.0097212175652241425,
                                                   0.010329823246527542,
                                                   0.010960094192796312,
                                                   0.011612245332913114,
                                                   0.01228648847436129,
                                                   0.012983032421271721,
                                                   0.013702083085381555,
                                                   0.014443845021450906,
                                                   0.015208515845550913,
                                                   0.015996294783033285,
                                                   0.016807377162862704,
                                                   0.01764195588833865,
                                                   0.018500221515803123,
                                                   0.019382362329280322,
                                                   0.020288564411333799,
                                                   0.021219011710401362,
                                                   0.022173886104845691,
                                                   0.023153367463938437,
                                                   0.024157633705977351,
                                                   0.025186860853719784,
                                                   0.026241223087301275,
                                                   0.02732089279479431,
                                                   0.028426040620550659,
                                                   0.029556835511459614,
                                                   0.030713444761244369,
                                                   0.031896034052910111,
                                                   0.03310476749944876,
                                                   0.034339807682897974,
                                                   0.035601315691845339,
                                                   0.036889451157461839,
                                                   0.038204372288143565,
                                                   0.039546235902834827,
                                                   0.040915197463101245,
                                                   0.042311411104016899,
                                                   0.043735029663925111,
                                                   0.045186204713129362,
                                                   0.046665086581566644,
                                                   0.048171824385512381,
                                                   0.049706566053363647,
                                                   0.051269464342884624,
                                                   0.052860653003705772,
                                                   0.054480282431797915,
                                                   0.056128496044901943,
                                                   0.057805436189402301,
                                                   0.059511244161407482,
                                                   0.061246060227164396,
                                                   0.06301002364283588,
                                                   0.064803272673668297,
                                                   0.066625944612574831,
                                                   0.068478175798159138,
                                                   0.07036010163220234,
                                                   0.072271856596634945,
                                                   0.07421357427001489,
                                                   0.076185387343531349,
                                                   0.078187427636552453,
                                                   0.080219826111735379,
                                                   0.082282712889715559,
                                                   0.08437621726339059,
                                                   0.086500467711814674,
                                                   0.088655591913718232,
                                                   0.090841716760665756,
                                                   0.093058968369866199,
                                                   0.095307472096647722,
                                                   0.097587352546609302,
                                                   0.099898733587460209,
                                                   0.10224173836055891,
                                                   0.10461648929216159,
                                                   0.10702310810438992,
                                                   0.10946171582592852,
                                                   0.11193243280246072,
                                                   0.11443537870685112,
                                                   0.11697067254908419,
                                                   0.11953843268596633,
                                                   0.12213877683059902,
                                                   0.12477182206163111,
                                                   0.1274376848322967,
                                                   0.1301364809792456,
                                                   0.1328683257311731,
                                                   0.13563333371725514,
                                                   0.13843161897539477,
                                                   0.141263294960286,
                                                   0.14412847455130065,
                                                   0.14702727006020269,
                                                   0.1499597932386966,
                                                   0.15292615528581358,
                                                   0.15592646685514078,
                                                   0.15896083806189812,
                                                   0.16202937848986734,
                                                   0.16513219719817679,
                                                   0.16826940272794708,
                                                   0.17144110310880076,
                                                   0.17464740586524002,
                                                   0.17788841802289643,
                                                   0.18116424611465592,
                                                   0.18447499618666205,
                                                   0.18782077380420201,
                                                   0.19120168405747745,
                                                   0.19461783156726348,
                                                   0.19806932049045939,
                                                   0.20155625452553272,
                                                   0.20507873691786141,
                                                   0.20863687046497451,
                                                   0.21223075752169515,
                                                   0.21586052772625525,
                                                   0.21952622739462821,
                                                   0.22322798503162941,
                                                   0.22696590127081898,
                                                   0.23074007632738597,
                                                   0.23455061000275451,
                                                   0.23839760168910781,
                                                   0.2422811503738336,
                                                   0.2462013546438904,
                                                   0.25015831269009797,
                                                   0.25415212231135453,
                                                   0.25818288091878022,
                                                   0.26225068553979025,
                                                   0.26635563282209973,
                                                   0.27049781903766018,
                                                   0.27467734008652983,
                                                   0.27889429150068101,
                                                   0.28314876844774323,
                                                   0.28744086573468486,
                                                   0.29177067781143601,
                                                   0.29613829877445136,
                                                   0.30054382237021537,
                                                   0.30498734199869315,
                                                   0.30946895071672448,
                                                   0.31398874124136456,
                                                   0.3185468059531732,
                                                   0.32314323689945174,
                                                   0.32777812579742915,
                                                   0.33245156403740062,
                                                   0.33716364268581633,
                                                   0.34191445248832336,
                                                   0.34670408387276264,
                                                   0.35153262695211912,
                                                   0.35640017152742826,
                                                   0.36130680709063978,
                                                   0.3662526228274382,
                                                   0.37123770762002145,
                                                   0.37626215004984032,
                                                   0.38132603840029622,
                                                   0.38642946065940037,
                                                   0.39157250452239584,
                                                   0.39675525739433953,
                                                   0.40197780639265013,
                                                   0.40724023834961781,
                                                   0.41254263981487921,
                                                   0.41788509705785837,
                                                   0.42326769607017273,
                                                   0.42869052256800533,
                                                   0.43415366199444616,
                                                   0.43965719952179955,
                                                   0.44520122005385998,
                                                   0.45078580822815878,
                                                   0.45641104841817887,
                                                   0.46207702473553919,
                                                   0.46778382103215238,
                                                   0.47353152090235134,
                                                   0.47932020768498806,
                                                   0.48514996446550629,
                                                   0.49102087407798539,
                                                   0.49693301910715759,
                                                   0.50288648189040075,
                                                   0.50888134451970324,
                                                   0.51491768884360467,
                                                   0.52099559646911209,
                                                   0.52711514876359133,
                                                   0.53327642685663368,
                                                   0.53947951164190078,
                                                   0.545724483778945,
                                                   0.55201142369500711,
                                                   0.55834041158679282,
                                                   0.56471152742222608,
                                                   0.57112485094218102,
                                                   0.57758046166219357,
                                                   0.58407843887415123,
                                                   0.5906188616479624,
                                                   0.59720180883320639,
                                                   0.60382735906076335,
                                                   0.61049559074442294,
                                                   0.61720658208247692,
                                                   0.62396041105929079,
                                                   0.63075715544685651,
                                                   0.63759689280632892,
                                                   0.64447970048954284,
                                                   0.651405655640512,
                                                   0.6583748351969122,
                                                   0.66538731589154654,
                                                   0.67244317425379274,
                                                   0.67954248661103611,
                                                   0.68668532909008484,
                                                   0.69387177761856844,
                                                   0.70110190792632276,
                                                   0.70837579554675778,
                                                   0.71569351581820895,
                                                   0.72305514388527703,
                                                   0.73046075470014993,
                                                   0.73791042302391041,
                                                   0.74540422342783097,
                                                   0.75294223029465335,
                                                   0.7605245178198532,
                                                   0.76815116001289363,
                                                   0.77582223069846279,
                                                   0.78353780351769831,
                                                   0.79129795192940078,
                                                   0.79910274921123192,
                                                   0.80695226846089985,
                                                   0.81484658259733511,
                                                   0.82278576436184903,
                                                   0.83076988631928561,
                                                   0.83879902085915659,
                                                   0.84687324019676713,
                                                   0.85499261637432977,
                                                   0.86315722126206629,
                                                   0.87136712655929727,
                                                   0.8796224037955227,
                                                   0.8879231243314909,
                                                   0.89626935936025365,
                                                   0.90466117990821526,
                                                   0.9130986568361682,
                                                   0.92158186084031757,
                                                   0.93011086245329866,
                                                   0.93868573204518113,
                                                   0.94730653982446367,
                                                   0.95597335583906118,
                                                   0.96468624997727959,
                                                   0.97344529196878127,
                                                   0.98225055138554329,
                                                   0.99110209764280388,
                                                   1}};

// Takes the same channel twice: the 16-bit value to decide exactly whether the table applies, and
// the fraction for Linear() where it does not. Both must come from one colour and one channel, or
// the two ways would answer for different values.
double LinearChannel(quint16 channel, float fraction)
{
    // An 8-bit value v is widened to 16 bits as v * 257, since 65535 / 255 is 257. So 128 is held
    // as 32896, which leaves no remainder.
    constexpr quint16 EightBitStep = 257;
    // A multiple of 257 divides back to its 8-bit value, 32896 to 128, and the largest, 65535, to
    // 255, so the index stays inside the 256 entries. A value between two steps, such as 32768
    // with a remainder of 129, has no entry and goes through the power function instead of being
    // rounded to a neighbour.
    return channel % EightBitStep == 0 ? LinearOf8Bit[channel / EightBitStep] : Linear(fraction);
}

// The relative luminance, from 0 for black to 1 for white, as the three weights add up to 1. Green
// counts most and blue least, so a pure blue is nearly as dark as black here. Alpha plays no part:
// a translucent colour is measured as if it were opaque.
double Luminance(const QColor &colour)
{
    // Read at 16 bits a channel, because red(), green() and blue() would cut a finer colour down
    // to 8 bits before LinearChannel could tell that it is one.
    const QRgba64 rgb = colour.rgba64();
    return 0.2126 * LinearChannel(rgb.red(), colour.redF()) +
           0.7152 * LinearChannel(rgb.green(), colour.greenF()) +
           0.0722 * LinearChannel(rgb.blue(), colour.blueF());
}

// Goes from one colour to the other in a straight line, channel by channel: a share of 0 gives
// from, 1 gives to. The share must stay between 0 and 1, or a channel could leave 0 to 255 and
// make the colour invalid. The mix is of the encoded values, not of light, and the result is
// opaque whatever the alpha of the two.
QColor Mix(const QColor &from, const QColor &to, double share)
{
    // Rounded to the nearest, since a bare cast would cut toward zero: from 100 to 110 at a share
    // of 0.25 is 102.5, which becomes 103 and not 102. The difference b - a may be negative, so
    // the same line serves for darkening.
    auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    // Built from whole 8-bit channels, so the luminance of a mixed colour always comes from the
    // table. This keeps the repeated tries in ShadeFor cheap.
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

// The palette's colours that may draw an edge; the one nearest the window
// that still reaches LeastContrast is taken.
constexpr std::array EdgeRoles = {QPalette::Mid,       QPalette::Dark,   QPalette::Midlight,
                                  QPalette::Light,     QPalette::Shadow, QPalette::PlaceholderText,
                                  QPalette::WindowText};

} // namespace

// The order of the two colours does not matter, as the lighter is always put on top, so the result
// is never below 1.
double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The 0.05 keeps the division defined for black and sets the top of the range: white on black
    // is 1.05 / 0.05 = 21, and a colour on itself is 1. A grey of 119 on white has a luminance of
    // 0.184, so it gives 1.05 / 0.234, about 4.5.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Compares the palette's two colours with each other and not with a fixed brightness, so a
// mid-grey window is dark or light according to its text. Where both are equally bright the
// palette counts as light, and nothing is adjusted.
bool IsDark(const QPalette &palette)
{
    // color() with a role alone reads the palette's current colour group, here as in the functions
    // below, so the colours compared with each other belong to one group.
    return Luminance(palette.color(QPalette::Window)) < Luminance(palette.color(QPalette::WindowText));
}

// Takes the first of 21 evenly spaced colours, from the wanted shade to the text colour, that
// stands out enough from the window. The result thus stays as close to the design as these steps
// allow.
QColor ShadeFor(const Shade &shade, const QPalette &palette)
{
    // The contrast is not tested on this path: a pale shade on a light window is returned as it
    // is. fromRgb ignores the alpha bits of the value, so the shade comes out opaque.
    if (!IsDark(palette))
        return QColor::fromRgb(shade.onLight);
    // The current text colour is both the goal of the mixing and the shade for a label that names
    // none for dark schemes.
    const QColor text = palette.color(QPalette::WindowText);
    const QColor background = palette.color(QPalette::Window);
    // With no dark shade, both ends of the mix are the text colour, so each step gives that same
    // colour: it is returned at once if it is enough, and otherwise by the last line.
    const QColor wanted = shade.onDark ? QColor::fromRgb(*shade.onDark) : text;
    // Toward the text colour in small steps: the first that is enough.
    for (int step = 0; step <= 20; ++step) {
        // Each step moves 5 percent of the way. With a black window, white text and a wanted grey
        // of 64, the greys tried are 64, 74, 83 and 93, with contrasts of about 2.0, 2.4, 2.7 and
        // 3.2, so step 3 is returned. Step 0 is the wanted shade itself, which therefore stays
        // unchanged where it already suffices.
        const QColor colour = Mix(wanted, text, step / 20.0);
        // The ratio has no direction, so a shade darker than the window by enough is accepted too.
        // One that is only a little darker loses contrast as it nears the window's brightness and
        // gains it again beyond, which is why the search goes on after a step that came out worse.
        if (ContrastRatio(colour, background) >= LeastContrast)
            return colour;
    }
    // Reached only where step 20, the text colour itself, falls short of LeastContrast. The label
    // then looks like the palette's other text, with less contrast than wanted, and the caller
    // still has a usable colour.
    return text;
}

// Answers in three stages: no colour for a light scheme, none where the fills already stand out,
// and otherwise the weakest of EdgeRoles that is still strong enough, so that the edges do not
// shout. Past the two early returns there is always a colour.
std::optional<QColor> RaisedEdgeColour(const QPalette &palette)
{
    // Must come before the contrast test: a light scheme's boxes are often close to its window in
    // colour too, and would otherwise be given edges.
    if (!IsDark(palette))
        return std::nullopt;
    // The edges are painted on the surface around the controls, so the window's colour is the one
    // they have to stand out from.
    const QColor window = palette.color(QPalette::Window);
    // Both fills have to stand out for the edges to be left out; one that does not is enough to
    // give edges to all. With a window grey of 53 and a box grey of 25 the luminances are 0.0356
    // and 0.0097, so the ratio is 0.0856 / 0.0597, about 1.4, and the search goes on whatever the
    // buttons look like.
    if (ContrastRatio(palette.color(QPalette::Base), window) >= LeastContrast &&
        ContrastRatio(palette.color(QPalette::Button), window) >= LeastContrast)
        return std::nullopt;
    // Empty until a role has passed, which the test below uses to take the first one that does
    // without comparing it.
    std::optional<QColor> softest;
    // All the roles are looked at, since their brightness follows no fixed order from one palette
    // to the next, and the first to pass need not be the softest.
    for (const QPalette::ColorRole role : EdgeRoles) {
        const QColor colour = palette.color(role);
        const double contrast = ContrastRatio(colour, window);
        // Contrasts of 1.4, 3.6, 5.0 and 3.2 in turn would be passed over, taken, passed over and
        // taken, leaving 3.2. The check for an empty softest has to stand before the one that
        // reads it. As the comparison is strict, the earlier role in EdgeRoles wins between two of
        // equal contrast.
        if (contrast >= LeastContrast && (!softest || contrast < ContrastRatio(*softest, window)))
            softest = colour;
    }
    // WindowText is itself among EdgeRoles, so this fallback serves only where even the text
    // colour is below LeastContrast. A faint edge in that colour is drawn then rather than none.
    return softest ? softest : palette.color(QPalette::WindowText);
}

// Meant to be called while the surface is being painted, with a painter on that surface, since the
// rings are placed by the controls' positions in it. The controls paint themselves afterwards,
// over their own areas, and so leave the rings showing.
void PaintRaisedEdges(QPainter &painter, const QWidget *surface)
{
    // Worked out afresh at each call from the surface's own palette, so a change of scheme shows
    // at the next repaint with nothing to invalidate.
    const auto colour = RaisedEdgeColour(surface->palette());
    // Returns before save(), so that each save() here is matched by the restore() at the end.
    if (!colour)
        return;
    painter.save();
    // The positions used below are in the surface's own coordinates. A shift or scale that the
    // caller had set would move the rings away from their controls.
    painter.resetTransform();
    // With smoothing on, a one-pixel line at whole coordinates would be spread over two rows of
    // pixels at half strength, and would lose the contrast that its colour was chosen for.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(*colour, 1));
    // Without this, drawRect would also fill each rectangle with whatever brush the caller had
    // set.
    painter.setBrush(Qt::NoBrush);
    // Only direct children are visited. A control nested deeper has its geometry relative to its
    // own parent, and would be outlined in the wrong place.
    for (const QObject *object : surface->children()) {
        // The children of a widget also include objects that are not widgets, such as its layout.
        // This test is what makes the static_cast below valid.
        if (!object->isWidgetType())
            continue;
        const auto *child = static_cast<const QWidget *>(object);
        // The focus policy tells the controls a user works with from labels and other plain
        // content; a disabled control keeps its policy and so its edge. isHidden() asks about the
        // child itself, so unlike isVisible() it does not drop every control while the surface is
        // not on screen.
        if (child->focusPolicy() == Qt::NoFocus || child->isHidden())
            continue;
        // drawRect's outline of a w by h rectangle covers w + 1 by h + 1
        // pixels: here the ring just outside the control.
        const QRect area = child->geometry();
        // A control at 10, 20 of 100 by 30 covers columns 10 to 109 and rows 20 to 49; the
        // rectangle 9, 19, 101, 31 draws columns 9 and 110 and rows 19 and 50. The layout has to
        // leave that one pixel free: at the surface's border the line falls outside and is cut
        // off, and a neighbour that touches the control covers it.
        painter.drawRect(area.x() - 1, area.y() - 1, area.width() + 1, area.height() + 1);
    }
    // Gives the caller back its transform, pen, brush and smoothing, so painting can go on after
    // this call as if it had not been made.
    painter.restore();
}

} // namespace ui
