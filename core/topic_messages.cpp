#include "core/topic_messages.h"

#include <cctype>
#include <cmath>
#include <cstddef>

#include "core/clarifier.h"
#include "core/load_case_stop.h"
#include "core/text_util.h"
#include "core/topic_texts.h"

namespace velmora {

namespace {

constexpr std::string_view kLineEnd = "<br></font>";

std::string wrap(std::string_view openTag, std::string_view text)
{
    std::string s;
    s.reserve(openTag.size() + text.size() + kLineEnd.size());
    s += openTag;
    s += text;
    s += kLineEnd;
    return s;
}

// Rounds to the nearest whole number, halves to the even neighbour.
double whole(double x) { return std::nearbyint(x); }

// Collects the lines of one topic.
class Topic {
public:
    Topic(const TData& d, int k, const NumberFormat& nf, std::vector<std::string>& out)
        : d_(d), k_(k), lc_(d.L[k]), nf_(nf), out_(out)
    {
    }

    void red(TopicText t) { out_.push_back(RedMessage(topicText(t))); }
    void blue(TopicText t) { out_.push_back(BlueMessage(topicText(t))); }
    void green(TopicText t, std::initializer_list<double> v)
    {
        out_.push_back(GreenMessage(formatTopicText(topicText(t), v, nf_)));
    }
    void red(TopicText t, std::initializer_list<double> v)
    {
        out_.push_back(RedMessage(formatTopicText(topicText(t), v, nf_)));
    }
    void grey(TopicText t) { out_.push_back(GreyMessage(topicText(t))); }
    void grey(TopicText t, std::initializer_list<double> v)
    {
        out_.push_back(GreyMessage(formatTopicText(topicText(t), v, nf_)));
    }

    // --- the topics ------------------------------------------------------

    // Stopped calculations: one line for each load case in use (the design
    // case and the active ones) whose calculation stopped, naming the step
    // and the cause.  The results of such a case from the stop on are not
    // calculated, and the checks below skip them: every comparison with a
    // value that is not calculated is false.
    void AB()
    {
        // The load cases serve the tank and the aeration.
        if (!inScope(ModusBits::BB) && !inScope(ModusBits::BL)) return;
        const auto last = LastLoadCaseRuns(d_);
        for (int j = 0; j < kLoadCaseCount; ++j) {
            if (!LoadCaseInUse(d_, j)) continue;
            const std::string stop = LoadCaseStopText(d_, j, last[static_cast<std::size_t>(j)]);
            if (!stop.empty()) out_.push_back(RedMessage(htmlEscaped(stop)));
        }
    }

    // Treatment goal: aerobic stabilisation suits small plants only.
    void RZ()
    {
        if (hasBit(d_.F.RZ, RZBits::AST) && d_.F.BDCCSBZ > 12000) blue(TopicText::RzAstNotRecommended);
    }

    // Process elements: no primary clarification with aerobic stabilisation.
    void VE()
    {
        if (hasBit(d_.F.RZ, RZBits::AST) && hasBit(d_.F.VE, VEBits::VK)) blue(TopicText::VePrimaryWithAst);
    }

    // Inflow of the load case.
    void ZB()
    {
        if (lc_.SCSBzb > lc_.CCSBzb) red(TopicText::ZbScsbAboveCcsb);
        if (hasBit(d_.F.Modus, ModusBits::CB) && lc_.CCSBzb == 0) red(TopicText::ZbCcsbRequired);
        if (lc_.SNH4zb > lc_.CTKNzb) red(TopicText::ZbNh4AboveTkn);
    }

    // Temperature within the range of the design rules.
    void T()
    {
        if (lc_.T > 20 || lc_.T < 8) red(TopicText::TOutOfRange);
    }
    // The lowest-temperature case may not be warmer than the design case.
    void T1()
    {
        if (d_.L[LoadCase::TiefsteTemperatur].T > d_.L[LoadCase::Bemessung].T) red(TopicText::T1AboveDesign);
    }
    // The maximum-oxygen case may not be colder than the design case.
    void T2()
    {
        if (d_.L[LoadCase::MaxSauerstoff].T < d_.L[LoadCase::Bemessung].T) red(TopicText::T2BelowDesign);
    }

    // Nitrogen: effluent nitrate against its target.
    void NV()
    {
        if (!inScope(ModusBits::BB)) return;
        if (hasBit(lc_.Status, StatusBits::NMangel)) {
            red(TopicText::NvNitrogenShortage);
            return;
        }
        if (!hasBit(d_.F.RZ, RZBits::DN)) return;
        if (dvProcess(lc_.DV) == DVBits::Vorgeschaltet && lc_._SNO3an <= 1) {
            red(TopicText::NvTargetTooLow);
            return;
        }
        if (lc_.SNO3an > 1.1 * lc_._SNO3an) {
            blue(TopicText::NvNitrateAboveTarget);
            if (lc_.SNO3d0 - lc_._SNO3an > lc_.SNO3dmax) {
                // The denitrification capacity is the limit.
                if (lc_.VdV < lc_.VdVmax) grey(TopicText::NvEnlargeDenitVolume);
                else if (hasBit(lc_.DV, DVBits::EC) && lc_.RF < lc_._RF) grey(TopicText::NvRaiseRecirculation);
            } else {
                // The nitrate reaching the denitrification is the limit.
                if (lc_.RF < lc_._RF) grey(TopicText::NvRaiseRecirculation);
                else grey(TopicText::NvExternalCarbon);
            }
            return;
        }
        if (lc_.SNO3an < 0.9 * lc_._SNO3an) {
            blue(TopicText::NvPotentialTooLarge);
            grey(TopicText::NvReduceDenitVolume);
        }
    }

    void RF()
    {
        if (!inScope(ModusBits::BB)) return;
        if (lc_._RF > 5) blue(TopicText::RfVeryHigh);
    }

    // Phosphorus.
    void PV()
    {
        if (!inScope(ModusBits::BB)) return;
        if (hasBit(lc_.Status, StatusBits::PMangel)) {
            red(TopicText::PvPhosphorusShortage);
            return;
        }
        if (hasBit(d_.F.VE, VEBits::MB) && d_.F.VAB < lc_.QT) red(TopicText::PvMixingTankTooSmall);
        if (hasBit(d_.F.RZ, RZBits::FS) && lc_.SPO4an > lc_._SPO4an) blue(TopicText::PvPhosphateAboveTarget);
    }

    // Sludge age or process factor by the treatment goal.
    void TTS()
    {
        if (!inScope(ModusBits::BB)) return;
        const TLData& l0 = d_.L[LoadCase::Bemessung];
        switch (rzGoal(d_.F.RZ)) {
        case RZBits::GoalCarbon:
            if (k_ != LoadCase::Bemessung) return;
            if (l0.TTS < 0.99 * d_.F._TTS) {
                red(TopicText::SludgeAgeTooLow);
                grey(TopicText::MeasureEnlargeTank);
                if (l0.TSBB < d_.N._TSZN) grey(TopicText::MeasureRaiseSolids);
            }
            return;
        case RZBits::GoalNitrification: {
            double limit = k_ == LoadCase::TiefsteTemperatur ? 1.195 : d_.F._PF - 0.1;
            if (lc_.PF < limit) {
                red(TopicText::ProcessFactorTooLow);
                grey(TopicText::MeasureEnlargeTank);
                if (lc_.VdV > 0) grey(TopicText::MeasureReduceDenitVolume);
                if (solidsCanRise()) grey(TopicText::MeasureRaiseSolids);
                if (k_ == LoadCase::TiefsteTemperatur && hasBit(d_.F.VE, VEBits::MB) &&
                    !hasBit(d_.L[LoadCase::TiefsteTemperatur].DV, DVBits::RM))
                    grey(TopicText::MeasureRecirculationMB);
            }
            return;
        }
        case RZBits::GoalStabilisation:
            if (lc_.TTS < 0.99 * d_.F._TTS) {
                red(TopicText::SludgeAgeTooLow);
                grey(TopicText::MeasureEnlargeTank);
                if (solidsCanRise()) grey(TopicText::MeasureRaiseSolids);
            }
            return;
        default:
            return;
        }
    }

    // Process factor of a nitrifying plant.
    void PF()
    {
        if (!inScope(ModusBits::BB)) return;
        if (rzGoal(d_.F.RZ) != RZBits::GoalNitrification) return;
        if (lc_.PF < d_.F._PF - 0.01) {
            red(TopicText::ProcessFactorTooLow);
            if (lc_.VdV > 0) grey(TopicText::MeasureReduceDenitVolume);
            if (lc_.TSBB < d_.N._TSZN) grey(TopicText::MeasureRaiseSolids);
            else grey(TopicText::MeasureEnlargeTank);
        }
    }

    // Acid capacity of the effluent: the design case and the active
    // process load cases 1 to 3.
    void PH()
    {
        if (!inScope(ModusBits::BB)) return;
        bool low = d_.L[LoadCase::Bemessung].SKSan < 1.5;
        for (int j = 1; j <= 3 && !low; ++j)
            low = hasBit(d_.L[j].Flags, FlagsBits::Aktiv) && d_.L[j].SKSan < 1.5;
        if (low) red(TopicText::PhAcidCapacityLow);
    }

    // Stopped clarifier calculation: the one line that names why none of its
    // results was calculated.
    void NB()
    {
        if (!inScope(ModusBits::NK)) return;
        const std::string stop = ClarifierStopText(d_, LoadCase::Bemessung);
        if (!stop.empty()) out_.push_back(RedMessage(htmlEscaped(stop)));
        // A geometry without surface or funnel: its surface, volume and
        // depths are named as having no value, never stated.
        switch (ClarifierGeometryFaultOf(d_)) {
        case ClarifierGeometryFault::NoSurface:
            out_.push_back(RedMessage(htmlEscaped("Nachklärung: keine Oberfläche \u2013 " + ClarifierGeometryFaultText(d_) +
                                                  "; Oberfläche, Volumen, Tiefen und Beschickungen haben keinen Wert.")));
            break;
        case ClarifierGeometryFault::NoFunnel:
            out_.push_back(RedMessage(htmlEscaped("Nachklärung: kein Trichter \u2013 " + ClarifierGeometryFaultText(d_) +
                                                  "; wirksame Oberfläche, Volumen, Tiefen und Beschickungen haben keinen Wert.")));
            break;
        case ClarifierGeometryFault::None: break;
        }
    }

    // Thickening in the secondary clarifier.
    void TE()
    {
        if (!inScope(ModusBits::NK)) return;
        if (IsCalculated(d_.N.TSBS) && IsCalculated(d_.N.TSRS))
            grey(TopicText::TeSolidsValues, {d_.N.TSBS, d_.N.TSRS});
        if (d_.N.TSZN > 0 && d_.N.TSZN < 0.9 * d_.N._TSZN) blue(TopicText::TeThickeningTime);
    }

    // Surface of the secondary clarifier.
    void ANB()
    {
        const TNData& n = d_.N;
        if (!inScope(ModusBits::NK) || !(n.ANB > 0 && n.QNB > 0)) return;
        if (!IsCalculated(n.qA) || !IsCalculated(n.qSV)) return;
        // Loadings on the effective surface of a funnel that cannot be.
        if (ClarifierGeometryFaultOf(d_) != ClarifierGeometryFault::None) return;
        grey(TopicText::AnbSurfaceValues, {n.ANB, n.qA, n.qSV});
        if (n.qSV > 0 && n.qSV <= n._qSV) green(TopicText::AnbQsvKept, {n._qSV});
        if (n.qSV > 0 && whole(n.qSV) > 1.01 * whole(n._qSV)) red(TopicText::AnbQsvExceeded, {n._qSV});
        if (n.qA > 0 && n.qA <= n._qA) green(TopicText::AnbQaKept, {n._qA});
        if (n.qA > 1.01 * n._qA && n.qA > 0) red(TopicText::AnbQaExceeded, {n._qA});
    }

    // Depth and inlet of the secondary clarifier.
    void HNB()
    {
        if (!inScope(ModusBits::NK)) return;
        const TNData& n = d_.N;
        // The depths of a basin without surface or funnel are no values to
        // judge (the NB topic names why), nor is the inlet diameter the
        // funnel's inlet depth asks for; the funnel's slope is an input.
        const bool geometry = ClarifierGeometryFaultOf(d_) == ClarifierGeometryFault::None;
        if (n.HNB > 0) {
            if (n.NT == ClarifierType::Trichterbecken) {
                if (n.xNB >= 1.4 && n.xNB < 1.6) red(TopicText::HnbFunnelSlopeLow);
                if (n.xNB < 1.4) red(TopicText::HnbFunnelSlopeTooLow);
                if (geometry && n.HNB < 0.999 * n._HNB) red(TopicText::HnbFunnelDepthTooLow);
            } else if (geometry) {
                // Compared in whole centimetres.
                if (whole(100 * (n.HNB - 0.5)) < whole(100 * (n.H23 + n.H4))) red(TopicText::HnbDepthLimiting);
                bool exceeded = (n.qSV > 0 && n.qSV > 1.01 * n._qSV) || (n.qA > 0 && n.qA > 1.01 * n._qA);
                if (exceeded)
                    red(TopicText::HnbLimitsLowered);
                else if (n.qSV > 0 && n.qSV < 0.9 * n._qSV && n.qA > 0 && n.qA < 0.9 * n._qA)
                    blue(TopicText::HnbLimitsRaisable);
            }
        }
        if (n.NT == ClarifierType::Rundbecken || (n.NT == ClarifierType::Trichterbecken && geometry)) {
            if (n.dEB + 0.05 < d_.E._dEB) red(TopicText::HnbInletDiameter);
        }
    }

    // Inlet structure.
    void ENB()
    {
        if (!inScope(ModusBits::NK)) return;
        if (d_.E.FrD > 1) red(TopicText::EnbFroudeTooHigh);
    }

    // Aeration: the least demand below the least possible transfer.
    void SOTR()
    {
        if (d_.A._SOTRmin < d_.A.SOTRmin) blue(TopicText::SotrIntermittent);
    }

private:
    // Whether the design includes a part (ModusBits): the messages of the
    // parts outside it read results no one asked for.
    bool inScope(std::uint8_t part) const { return hasBit(d_.F.Modus, part); }

    // Whether raising the suspended solids is a measure: in the design case
    // when they lie below what the return sludge allows, in another case
    // when they lie below those of the design case.
    bool solidsCanRise() const
    {
        if (k_ == LoadCase::Bemessung) return d_.L[LoadCase::Bemessung].TSBB < d_.N._TSZN;
        return lc_.TSBB < d_.L[LoadCase::Bemessung].TSBB;
    }

    const TData& d_;
    int k_;
    const TLData& lc_;
    const NumberFormat& nf_;
    std::vector<std::string>& out_;
};

using TopicFn = void (Topic::*)();

struct TopicEntry {
    const char* key;
    TopicFn run;  // null: recognised, no checks
};

// In the order "*" runs them.
constexpr TopicEntry kTopics[] = {
    {"AB", &Topic::AB},
    {"RZ", &Topic::RZ},   {"VE", &Topic::VE},   {"ZB", &Topic::ZB},     {"T", &Topic::T},
    {"T1", &Topic::T1},   {"T2", &Topic::T2},   {"NV", &Topic::NV},     {"RF", &Topic::RF},
    {"PV", &Topic::PV},   {"TTS", &Topic::TTS}, {"PF", &Topic::PF},     {"PH", &Topic::PH},
    {"NB", &Topic::NB},
    {"TE", &Topic::TE},   {"ANB", &Topic::ANB}, {"HNB", &Topic::HNB},   {"ENB", &Topic::ENB},
    {"OV", nullptr},      {"SOTR", &Topic::SOTR},
};

// Appends the formatted number for one "%[flags][W][.D]f" field.
void appendFixed(std::string& out, std::string_view field, double v, const NumberFormat& nf)
{
    // field holds what lies between '%' and 'f'.
    std::size_t i = 0;
    bool leftAlign = false;
    while (i < field.size() && (field[i] == '-' || field[i] == '+' || field[i] == ' ' || field[i] == '0' ||
                               field[i] == '#')) {
        if (field[i] == '-') leftAlign = true;
        ++i;
    }
    int width = 0;
    while (i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])) && width < 100)
        width = width * 10 + (field[i++] - '0');
    int decimals = 6;
    if (i < field.size() && field[i] == '.') {
        ++i;
        decimals = 0;
        while (i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])) && decimals < 100)
            decimals = decimals * 10 + (field[i++] - '0');
    }
    std::string s = std::isfinite(v) ? formatFixed(v, 0, decimals, nf) : std::string("-");
    if (static_cast<int>(s.size()) < width) {
        std::string pad(static_cast<std::size_t>(width) - s.size(), ' ');
        s = leftAlign ? s + pad : pad + s;
    }
    out += s;
}

}  // namespace

std::string RedMessage(std::string_view text) { return wrap("<font color=\"#FF0000\">", text); }
std::string BlueMessage(std::string_view text) { return wrap("<font color=\"#0000FF\">", text); }
std::string GreenMessage(std::string_view text) { return wrap("<font color=\"#008000\">", text); }
std::string GreyMessage(std::string_view text) { return wrap("<font color=\"#808080\">", text); }

std::string formatTopicText(std::string_view text, std::initializer_list<double> values,
                            const NumberFormat& nf)
{
    std::string out;
    out.reserve(text.size() + 16);
    auto next = values.begin();
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // A field is '%', flags, width, optional precision and 'f'.
        std::size_t j = i + 1;
        while (j < text.size() && std::string_view("-+ 0#").find(text[j]) != std::string_view::npos) ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j < text.size() && text[j] == '.') {
            ++j;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        }
        if (j < text.size() && text[j] == 'f' && next != values.end()) {
            appendFixed(out, text.substr(i + 1, j - i - 1), *next++, nf);
            i = j + 1;
        } else {
            out += c;  // not a field, or no value left for it: kept as it stands
            ++i;
        }
    }
    return out;
}

bool CheckTopic(std::string_view key, const TData& data, int k, const NumberFormat& nf,
                std::vector<std::string>& messages)
{
    if (k < 0 || k >= kLoadCaseCount) return false;
    const std::size_t before = messages.size();
    const std::string upper = toUpperAscii(key);
    Topic topic(data, k, nf, messages);
    for (const TopicEntry& t : kTopics) {
        if (upper == "*" || upper == t.key) {
            if (t.run) (topic.*t.run)();
        }
    }
    return messages.size() > before;
}

std::vector<std::string> splitTopicKeys(std::string_view keys)
{
    std::size_t end = keys.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(keys[end - 1]))) --end;
    keys = keys.substr(0, end);
    std::vector<std::string> parts;
    if (keys.empty()) return parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t semi = keys.find(';', start);
        if (semi == std::string_view::npos) {
            parts.emplace_back(keys.substr(start));
            break;
        }
        parts.emplace_back(keys.substr(start, semi - start));
        start = semi + 1;
    }
    return parts;
}

bool TopicKeysAsk(std::string_view keys, std::string_view key)
{
    const std::string wanted = toUpperAscii(key);
    for (const std::string& k : splitTopicKeys(keys))
        if (toUpperAscii(k) == wanted) return true;
    return false;
}

bool CheckTopics(std::string_view keys, const TData& data, int k, const NumberFormat& nf,
                 std::vector<std::string>& messages)
{
    const std::size_t before = messages.size();
    for (const std::string& key : splitTopicKeys(keys)) CheckTopic(key, data, k, nf, messages);
    return messages.size() > before;
}

}  // namespace velmora
