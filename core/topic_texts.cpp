/*
 * Holds the German base texts of the topic messages in one constant table indexed by the TopicText
 * enumeration, each paired with its resource identity. Two compile-time checks tie the table to
 * the enumeration, so an entry's id equals its position and a lookup is a plain array index.
 * topicTextTable hands out the whole array, topicTextEntry one entry by id, and topicText only
 * that entry's text. No placeholder in a text is filled here.
 */
#include "core/topic_texts.h"

namespace velmora {

namespace {

using T = TopicText;

// One entry per enumerator, in enumeration order. Adjacent string literals join into one text. The
// format placeholders in some texts are filled by the message code: TeSolidsValues takes two
// numbers and AnbSurfaceValues three. Changing how many a text holds therefore changes how many
// numbers its caller must pass, in the same order.
constexpr TopicTextEntry kTable[] = {
    {T::RzAstNotRecommended, "sMsgRzAstNotRecommended",
     "Simultane aerobe Schlammstabilisierung<BR>wird bei der gegebenen Ausbaugröße nicht empfohlen."},
    {T::VePrimaryWithAst, "sMsgVePrimaryWithAst",
     "Eine Vorklärung ist bei simultaner aerober<BR>Schlammstabilisierung nicht sinnvoll."},
    {T::ZbScsbAboveCcsb, "sMsgZbScsbAboveCcsb",
     "S<SUB>CSB</SUB> ist größer als C<SUB>CSB</SUB> !"},
    {T::ZbCcsbRequired, "sMsgZbCcsbRequired",
     "Eingabe für CCSBzb ist<br>für Berechnung auf CSB-Basis<br>erforderlich !"},
    {T::ZbNh4AboveTkn, "sMsgZbNh4AboveTkn",
     "NH4 ist höher als TKN !"},
    {T::TOutOfRange, "sMsgTOutOfRange",
     "Die Temperatur liegt außerhalb<br>des A131-Geltungsbereiches<br>(8 bis 20 Grad C)"},
    {T::T1AboveDesign, "sMsgT1AboveDesign",
     "Die Temperatur ist höher<BR>als beim Bemessungslastfall !"},
    {T::T2BelowDesign, "sMsgT2BelowDesign",
     "Die Temperatur ist niedriger<BR>als beim Bemessungslastfall !"},
    {T::NvNitrogenShortage, "sMsgNvNitrogenShortage",
     "Es ist zu wenig Stickstoff vorhanden !"},
    {T::NvTargetTooLow, "sMsgNvTargetTooLow",
     "Der gewählte NO3-Ablauf-Sollwert ist zu gering,<br>Berechnung der Denitrifikation wurde abgebrochen"},
    {T::NvNitrateAboveTarget, "sMsgNvNitrateAboveTarget",
     "Die Nitrat-Ablaufkonzentration ist höher als der Sollwert."},
    {T::NvEnlargeDenitVolume, "sMsgNvEnlargeDenitVolume",
     "Das anteilige Denitrifikationsvolumen sollte vergrößert werden."},
    {T::NvRaiseRecirculation, "sMsgNvRaiseRecirculation",
     "Die interne Rückführung sollte erhöht werden."},
    {T::NvExternalCarbon, "sMsgNvExternalCarbon",
     "Es sollte eine externe C-Dosierung vorsehen werden."},
    {T::NvPotentialTooLarge, "sMsgNvPotentialTooLarge",
     "Das Denitrifikationspotenzial ist größer als erforderlich."},
    {T::NvReduceDenitVolume, "sMsgNvReduceDenitVolume",
     "Das anteilige Denitrifikationsvolumen kann verringert werden."},
    {T::RfVeryHigh, "sMsgRfVeryHigh",
     "Erforderliche Rezirkulation sehr hoch !"},
    {T::PvPhosphorusShortage, "sMsgPvPhosphorusShortage",
     "Es ist zu wenig Phosphor vorhanden !"},
    {T::PvMixingTankTooSmall, "sMsgPvMixingTankTooSmall",
     "Das Volumen des anaeroben Mischbeckens ist nicht ausreichend."},
    {T::PvPhosphateAboveTarget, "sMsgPvPhosphateAboveTarget",
     "Die Phosphat-Ablaufkonzentration ist höher als der Sollwert."},
    {T::SludgeAgeTooLow, "sMsgSludgeAgeTooLow",
     "Das Schlammalter ist zu gering ! Mögliche Maßnahmen:"},
    {T::ProcessFactorTooLow, "sMsgProcessFactorTooLow",
     "Der Prozessfaktor ist zu gering ! Mögliche Maßnahmen:"},
    {T::MeasureEnlargeTank, "sMsgMeasureEnlargeTank",
     "- <A HREF=\"VBB\">Belebungsbecken</A> vergrössern."},
    {T::MeasureRaiseSolids, "sMsgMeasureRaiseSolids",
     "- <A HREF=\"TSZN\">Schlammtrockensubstanz</A> im Belebungsbecken erhöhen."},
    {T::MeasureReduceDenitVolume, "sMsgMeasureReduceDenitVolume",
     "- Anteiliges <A HREF=\"VDV\">Denitrifikationsvolumen</A> verringern."},
    {T::MeasureRecirculationMB, "sMsgMeasureRecirculationMB",
     "- Rezirkulation über das anaerobe Mischbecken."},
    {T::PhAcidCapacityLow, "sMsgPhAcidCapacityLow",
     "Die Säurekapazität ist (zeitweise) zu gering,<BR>eine Dosierung von Alkalien sollte vorgesehen werden !"},
    {T::TeSolidsValues, "sMsgTeSolidsValues",
     "Schlammtrockensubstanz an der Beckensohle: TS<SUB>BS</SUB>=%5.2f kg/m³<br>"
     "Schlammtrockensubstanz im Rücklaufschlamm: TS<SUB>RS</SUB>=%5.2f kg/m³"},
    {T::TeThickeningTime, "sMsgTeThickeningTime",
     "Die Eindickzeit sollte verringert oder TSAB erhöht werden.<BR>"},
    {T::AnbSurfaceValues, "sMsgAnbSurfaceValues",
     "Mit der gewählten Beckenoberfläche A<SUB>NB</SUB>=%5.0f m² ergibt sich eine<BR>"
     "Oberflächenbeschickung q<SUB>A</SUB>=%5.2f m/h und eine<BR>"
     "Schlammvolumenbeschickung q<SUB>SV</SUB>=%5.0f l/(m²*h)"},
    {T::AnbQsvKept, "sMsgAnbQsvKept",
     "Die zulässige Schlammvolumenbeschickung von q<SUB>SV</SUB>=%5.0f l/(m²*h) wird eingehalten."},
    {T::AnbQsvExceeded, "sMsgAnbQsvExceeded",
     "Die zulässige Schlammvolumenbeschickung von q<SUB>SV</SUB>=%5.0f l/(m²*h) ist überschritten,<br> "
     "<A HREF=\"QZN\">Q<SUB>ZN</SUB></A> und/oder <A HREF=\"TSZN\">TS<SUB>BB</SUB></A> verringern !"},
    {T::AnbQaKept, "sMsgAnbQaKept",
     "Die zulässige Oberflächenbeschickung von q<SUB>A</SUB>=%5.2f m/h wird eingehalten."},
    {T::AnbQaExceeded, "sMsgAnbQaExceeded",
     "Die zulässige Oberflächenbeschickung von q<SUB>A</SUB>=%5.2f m/h ist überschritten,<br>"
     "<A HREF=\"QZN\">Q<SUB>ZN</SUB></A> verringern !"},
    {T::HnbFunnelSlopeLow, "sMsgHnbFunnelSlopeLow",
     "Geringe Trichterneigung, eventuell Räumer vorsehen !"},
    {T::HnbFunnelSlopeTooLow, "sMsgHnbFunnelSlopeTooLow",
     "Zu geringe Trichterneigung !"},
    {T::HnbFunnelDepthTooLow, "sMsgHnbFunnelDepthTooLow",
     "Die Beckentiefe ist zu gering, Durchmesser bzw. Beckenzahl vergrößern"},
    {T::HnbDepthLimiting, "sMsgHnbDepthLimiting",
     "Beckentiefe begrenzend, h<SUB>ges</SUB>vergrößern bzw. <A HREF=\"QZN\">Q<SUB>ZN</SUB></A> "
     "oder/und <A HREF=\"TSZN\">TS<SUB>ZN</SUB></A> verringern !"},
    {T::HnbLimitsLowered, "sMsgHnbLimitsLowered",
     "Durch die gewählte Beckengeometrie haben sich Grenzwerte geändert:<br>"
     "Es ergeben sich geringere Werte für die zulässige Oberflächen-<br>"
     "und/oder Schlammvolumenbeschickung.<br>"
     "Eine Korrektur der Eingabewerte ist erforderlich !"},
    {T::HnbLimitsRaisable, "sMsgHnbLimitsRaisable",
     "Die gewählte Beckengeometrie lässt höhere Werte für die Oberflächen-<br>"
     "und/oder Schlammvolumenbeschickung zu.<br>"
     "Eine Korrektur der Eingabewerte ist möglich, führt aber zu einer größeren Beckentiefe."},
    {T::HnbInletDiameter, "sMsgHnbInletDiameter",
     "Der erforderliche Durchmesser des Einlaufbauwerks ist größer als der gewählte Durchmesser"},
    {T::EnbFroudeTooHigh, "sMsgEnbFroudeTooHigh",
     "Die Densimetrische Froude-Zahl ist zu hoch, Höhe des Einlaufschlitzes vergrößern<br>"},
    {T::SotrIntermittent, "sMsgSotrIntermittent",
     "Der minimale Bedarf unterschreitet den minimal möglichen Eintrag,<br>"
     "die Belüftung muss zeitweise intermittierend betrieben werden."},
};

// The build fails when an enumerator gets no entry or an entry is added without an enumerator.
// Count is the last enumerator, so kTopicTextCount is the number of real topics and excludes Count
// itself.
static_assert(sizeof(kTable) / sizeof(kTable[0]) == kTopicTextCount, "one entry per topic text");

// Evaluated only at compile time. It checks that the entry at position i carries id i, which is
// what lets topicTextEntry index the array with the id directly.
constexpr bool tableInOrder()
{
    for (std::size_t i = 0; i < kTopicTextCount; ++i)
        if (static_cast<std::size_t>(kTable[i].id) != i) return false;
    return true;
}
// If two entries were swapped, for example T1AboveDesign and T2BelowDesign, position 6 would carry
// id 7. The build would then stop here instead of showing the wrong text for a topic.
static_assert(tableInOrder(), "topic text table must follow the enumeration");

}  // namespace

// Points to the start of a static array of kTopicTextCount entries in enumeration order. The array
// lives for the whole program, so a caller may keep the pointer.
const TopicTextEntry* topicTextTable() { return kTable; }

const TopicTextEntry& topicTextEntry(TopicText id)
{
    // Converting through size_t turns a negative id into a huge value, so the single upper-bound
    // test below also catches it.
    auto i = static_cast<std::size_t>(id);
    // An id outside the table, including Count itself, yields entry 0 (RzAstNotRecommended)
    // instead of reading past the array.
    if (i >= kTopicTextCount) i = 0;  // never reached with a valid id
    return kTable[i];
}

// Returns only the German base text; the resourceId under which a language module may supply
// another text is not consulted here. The view refers to a string literal, so it stays valid for
// the program's lifetime.
std::string_view topicText(TopicText id) { return topicTextEntry(id).text; }

}  // namespace velmora
