// The user-visible texts of the topic messages: German base texts, one table,
// each with a stable resource identity under which a language module may
// supply another text.  Texts are UTF-8 HTML fragments; "%5.2f" and "%5.0f"
// mark the numbers filled in by the message code (fixed point, five
// characters wide, with the regional decimal separator).
#pragma once

#include <cstddef>
#include <string_view>

namespace velmora {

enum class TopicText : int {
    RzAstNotRecommended,      // aerobic stabilisation above the size class
    VePrimaryWithAst,         // primary clarification with aerobic stabilisation
    ZbScsbAboveCcsb,          // dissolved COD above total COD
    ZbCcsbRequired,           // total COD missing for a calculation on COD basis
    ZbNh4AboveTkn,            // ammonium above Kjeldahl nitrogen
    TOutOfRange,              // temperature outside 8 to 20 degC
    T1AboveDesign,            // lowest-temperature case warmer than the design case
    T2BelowDesign,            // maximum-oxygen case colder than the design case
    NvNitrogenShortage,       // too little nitrogen
    NvTargetTooLow,           // nitrate target too low, denitrification aborted
    NvNitrateAboveTarget,     // effluent nitrate above the target
    NvEnlargeDenitVolume,     // suggestion: larger denitrification share
    NvRaiseRecirculation,     // suggestion: more internal recirculation
    NvExternalCarbon,         // suggestion: external carbon dosing
    NvPotentialTooLarge,      // denitrification potential larger than needed
    NvReduceDenitVolume,      // suggestion: smaller denitrification share
    RfVeryHigh,               // required recirculation very high
    PvPhosphorusShortage,     // too little phosphorus
    PvMixingTankTooSmall,     // anaerobic mixing tank too small
    PvPhosphateAboveTarget,   // effluent phosphate above the target
    SludgeAgeTooLow,          // sludge age too low, followed by measures
    ProcessFactorTooLow,      // process factor too low, followed by measures
    MeasureEnlargeTank,       // measure: larger activated-sludge tank
    MeasureRaiseSolids,       // measure: more suspended solids in the tank
    MeasureReduceDenitVolume, // measure: smaller denitrification share
    MeasureRecirculationMB,   // measure: recirculation via the anaerobic mixing tank
    PhAcidCapacityLow,        // acid capacity (at times) too low
    TeSolidsValues,           // bottom and return sludge solids (two numbers)
    TeThickeningTime,         // thickening time too long
    AnbSurfaceValues,         // surface, overflow rate, sludge volume loading (three numbers)
    AnbQsvKept,               // permissible sludge volume loading kept (one number)
    AnbQsvExceeded,           // permissible sludge volume loading exceeded (one number)
    AnbQaKept,                // permissible overflow rate kept (one number)
    AnbQaExceeded,            // permissible overflow rate exceeded (one number)
    HnbFunnelSlopeLow,        // small funnel slope, scraper advisable
    HnbFunnelSlopeTooLow,     // funnel slope too small
    HnbFunnelDepthTooLow,     // funnel basin too shallow
    HnbDepthLimiting,         // basin depth is the limit
    HnbLimitsLowered,         // geometry lowered the permissible loadings
    HnbLimitsRaisable,        // geometry allows higher loadings
    HnbInletDiameter,         // inlet structure diameter too small
    EnbFroudeTooHigh,         // densimetric Froude number too high
    SotrIntermittent,         // minimum demand below the minimum possible transfer
    Count
};

struct TopicTextEntry {
    TopicText id;
    const char* resourceId;  // stable identity for a language module
    const char* text;        // German base text (UTF-8)
};

inline constexpr std::size_t kTopicTextCount = static_cast<std::size_t>(TopicText::Count);

// The whole table, in the order of the enumeration.
const TopicTextEntry* topicTextTable();
// One entry / its German base text.
const TopicTextEntry& topicTextEntry(TopicText id);
std::string_view topicText(TopicText id);

}  // namespace velmora
