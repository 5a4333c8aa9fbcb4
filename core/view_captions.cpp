/*
 * Turns a view name, a field name and a record row of the tabular views into the words a user
 * knows that value by: a group label, a colon and a caption. Captions come from one constant table
 * keyed by view and field. The group comes from the view and, for load cases, from the case's name
 * in the calculation data. When TankHoldsNoSludge holds for a load-case row, three of its fields
 * get captions that name the design sludge age. A field missing from the table falls back to its
 * template name. fillViews uses the result to list each value it could not write into a view.
 */
#include "core/view_captions.h"

#include <string>

#include "core/calculation.h"

namespace velmora {

namespace {

// One caption of the standard reports: the view it belongs to and the field name as the templates
// spell it. Both are matched by exact, case-sensitive comparison, so "QLMAX" would not find
// "_QLMAX".
struct Caption {
    // View name, "d", "dL", "dP" or "dX" in the table below. It must match the name groupOf tests,
    // or the caption gets the wrong group.
    const char* table;
    // The same field name may appear under several views with different captions, as Pamb, Tamb
    // and rFamb do under dL and dX. The view name is what tells them apart.
    const char* field;
    // UTF-8 text appended after the group and ": ".
    const char* caption;
};

// The captions of the standard print and screen reports, by view and field.
const Caption kCaptions[] = {
    {"d", "_QSR", "Räumvolumenstrom QSR"},
    {"d", "BDCCSBZ", "CSB-Fracht des Rohabwassers (an 85 % der Trockenwettertage unterschritten)"},
    {"d", "_TTS", "erforderliches Schlammalter tTS (Bemessung)"},
    {"d", "_TTSa", "erforderliches aerobes Schlammalter tTS,aerob"},
    {"d", "_SF", "Prozessfaktor PF"},
    {"d", "VBB", "gewähltes Volumen des Belebungsbeckens VBB"},
    {"d", "_VBB", "erforderliches Volumen des Belebungsbeckens VBB,erf"},
    {"d", "nKask", "Anzahl der Kaskadenstufen"},
    {"d", "VMB", "Volumen des anaeroben Mischbeckens"},
    {"d", "VAS", "Volumen des aeroben Selektors"},
    {"d", "QM", "Zufluss zur Nachklärung QNB"},
    {"d", "QZN", "Zufluss zur Nachklärung QNB"},
    {"d", "a", "Anzahl der Becken"},
    {"d", "ANB", "Oberfläche ANB"},
    {"d", "ANBEFF", "wirksame Oberfläche ANB,eff"},
    {"d", "_ANB", "erforderliche Oberfläche ANB,erf"},
    {"d", "VNB", "Volumen VNB"},
    {"d", "qA", "Flächenbeschickung qA"},
    {"d", "_qA", "zulässige Flächenbeschickung qA,zul"},
    {"d", "qSV", "Schlammvolumenbeschickung qSV"},
    {"d", "_qSV", "zulässige Schlammvolumenbeschickung qSV,zul"},
    {"d", "ISV", "Schlammindex ISV"},
    {"d", "tE", "Eindickzeit tE"},
    {"d", "RV", "Rücklaufverhältnis RV"},
    {"d", "TSRS", "TS im Rücklaufschlamm TSRS"},
    {"d", "TSBS", "TS im Bodenschlamm TSBS"},
    {"d", "R2B", "Verhältnis Rücklaufschlamm zu Bodenschlamm"},
    {"d", "TSZN", "TS im Zulauf zur Nachklärung TSZN"},
    {"d", "_TSZN", "mit dem Rücklaufschlamm erreichbarer TSZN"},
    {"d", "QRS", "Rücklaufschlammstrom QRS"},
    {"d", "H1", "Klarwasserzone h1"},
    {"d", "H23", "Übergangs- und Pufferzone h2/3"},
    {"d", "H4", "Eindick- und Räumzone h4"},
    {"d", "HNB", "Beckentiefe bei 2/3 Fließweg hges"},
    {"d", "_HNB", "erforderliche Beckentiefe hges,erf"},
    {"d", "HVNB", "Höhe der senkrechten Wand"},
    {"d", "HEinl", "Einlauftiefe he"},
    {"d", "dNB", "Beckendurchmesser dNB"},
    {"d", "_dNB", "erforderlicher Beckendurchmesser dNB,erf"},
    {"d", "dMB", "Durchmesser des Einlaufbauwerks dEB"},
    {"d", "bNB", "Beckenbreite bNB"},
    {"d", "lNB", "Beckenlänge lNB"},
    {"d", "_lNB", "erforderliche Beckenlänge lNB,erf"},
    {"d", "dSNB", "Durchmesser der Trichtersohle"},
    {"d", "xNB", "Neigung des Trichters"},
    {"d", "VEB", "Volumen des Einlaufbauwerks VEB"},
    {"d", "hsEB", "Höhe des Einlaufschlitzes hs,EB"},
    {"d", "AZD", "Querschnitt des Zulaufdükers Azd"},
    {"d", "vZD", "Geschwindigkeit im Zulaufdüker vzd"},
    {"d", "tAEB", "Aufenthaltszeit im Einlaufbauwerk ta,EB"},
    {"d", "PEB", "eingetragene Leistung PEB"},
    {"d", "GEB", "Geschwindigkeitsgradient GEB"},
    {"d", "FrD", "densimetrische Froude-Zahl FrD"},
    {"d", "NBAbbruch", "Abbruch der Berechnung der Nachklärung"},
    {"d", "NBAbgebrochen", "Berechnung der Nachklärung abgebrochen (1) oder berechnet (0)"},
    {"d", "KeinBecken", "kein Belebungsbecken angegeben (1): Werte beim Bemessungsschlammalter"},
    {"d", "TEB", "Wassertemperatur im Einlaufbauwerk TEB"},
    {"d", "lSEB", "nutzbare Länge des Einlaufschlitzes lS,EB"},
    {"d", "NBGeoGrund", "Nachklärung ohne Oberfläche (1) oder ohne Trichter (2): Werte der Beckengeometrie ohne Wert"},
    {"d", "NBGeoText", "Grund, warum Werte der Beckengeometrie der Nachklärung ohne Wert sind"},
    {"dL", "QD", "Trockenwetterzufluss, Tagesmittel Qd"},
    {"dL", "QT", "Trockenwetterzufluss, 2-h-Spitze Qt"},
    {"dL", "CCSBzb", "CSB gesamt CCSB,ZB"},
    {"dL", "SCSBzb", "CSB gelöst SCSB,ZB"},
    {"dL", "SCSBizb", "inerter gelöster CSB SCSB,inert,ZB"},
    {"dL", "XCSBzb", "CSB partikulär XCSB,ZB"},
    {"dL", "XCSBizb", "inerter partikulärer CSB XCSB,inert,ZB"},
    {"dL", "SCSBazb", "abbaubarer gelöster CSB SCSB,abb,ZB"},
    {"dL", "XCSBazb", "abbaubarer partikulärer CSB XCSB,abb,ZB"},
    {"dL", "SCSBdos", "externe Kohlenstoffdosierung SCSB,dos"},
    {"dL", "XTSzb", "abfiltrierbare Stoffe XTS,ZB"},
    {"dL", "XTSizb", "anorganische Feststoffe Xanorg.TS,ZB"},
    {"dL", "CTKNzb", "Kjeldahl-Stickstoff CTKN,ZB"},
    {"dL", "SNH4zb", "Ammoniumstickstoff SNH4,ZB"},
    {"dL", "SNO3zb", "Nitratstickstoff SNO3,ZB"},
    {"dL", "CPzb", "Phosphor gesamt CP,ZB"},
    {"dL", "SKSzb", "Säurekapazität SKS,ZB"},
    {"dL", "SNH4an", "Ammoniumstickstoff SNH4,AN"},
    {"dL", "SNO3an", "Nitratstickstoff SNO3,AN"},
    {"dL", "_SNO3an", "Nitratstickstoff, Sollwert SNO3,AN,soll"},
    {"dL", "SorgNan", "organischer Stickstoff SorgN,AN"},
    {"dL", "SPO4an", "Phosphatphosphor SPO4,AN"},
    {"dL", "_SPO4an", "Phosphatphosphor, Sollwert SPO4,AN,soll"},
    {"dL", "SKSan", "Säurekapazität SKS,AN"},
    {"dL", "XNBM", "im Schlamm gebundener Stickstoff XorgN,BM"},
    {"dL", "SNH4n0", "zur Nitrifikation verfügbarer Stickstoff SNH4,N0"},
    {"dL", "SNH4n", "zu nitrifizierender Stickstoff SNH4,N"},
    {"dL", "SNO3d0", "Nitrat aus Zulauf und Nitrifikation SNO3,ZB + SNH4,N"},
    {"dL", "SNO3dmax", "vorhandene Denitrifikationskapazität SNO3,D,max"},
    {"dL", "SNO3d", "denitrifizierter Stickstoff"},
    {"dL", "XCSBBM", "CSB der Biomasse XCSB,BM"},
    {"dL", "XCSBIBM", "CSB der inerten Biomasse XCSB,inert,BM"},
    {"dL", "XPBM", "im Schlamm gebundener Phosphor (normale P-Aufnahme) XP,BM"},
    {"dL", "XPBIOP", "im Schlamm gebundener Phosphor (erhöhte P-Aufnahme) XP,BioP"},
    {"dL", "XPF", "zu fällender Phosphor XP,Fäll"},
    {"dL", "FM", "Fällmittelkonzentration (Metall)"},
    {"dL", "Beta", "Molverhältnis Metall zu Phosphor β"},
    {"dL", "TSBB", "Trockensubstanz im Belebungsbecken TSBB"},
    {"dL", "TSAB", "Trockensubstanz im Ablauf des Belebungsbeckens TSAB"},
    {"dL", "T", "Temperatur T"},
    {"dL", "TTS", "vorhandenes Schlammalter tTS"},
    {"dL", "TTSa", "vorhandenes aerobes Schlammalter tTS,aerob"},
    {"dL", "PF", "vorhandener Prozessfaktor PF"},
    {"dL", "MH", "Schlammmasse aus Kohlenstoffabbau MH"},
    {"dL", "MX", "Schlammmasse aus externem Kohlenstoff MX"},
    {"dL", "MI", "Schlammmasse aus inerten Stoffen MI"},
    {"dL", "MP", "Schlammmasse aus biologischer P-Elimination MP"},
    {"dL", "MF", "Schlammmasse aus Fällung MF"},
    {"dL", "VdV", "Denitrifikationsanteil VD/VBB"},
    {"dL", "RF", "Rückführverhältnis RF"},
    {"dL", "_RF", "minimal erforderliches Rückführverhältnis RF"},
    {"dL", "_tT", "maximale Zykluszeit tT"},
    {"dL", "_QKask", "maximaler Zulaufanteil in die letzte Kaskadenstufe"},
    {"dL", "fC", "Stoßfaktor Kohlenstoffatmung fC"},
    {"dL", "fN", "Stoßfaktor Nitrifikation fN"},
    {"dL", "cs", "Sauerstoffsättigung cs"},
    {"dL", "cx", "Sauerstoffkonzentration im belüfteten Volumen cx"},
    {"dL", "OVc", "Sauerstoffverbrauch Kohlenstoffabbau OVC"},
    {"dL", "OVn", "Sauerstoffverbrauch Nitrifikation OVN"},
    {"dL", "OVd", "Sauerstoffgewinn Denitrifikation OVD"},
    {"dL", "OVh", "stündlicher Sauerstoffverbrauch OVh"},
    {"dL", "fZ", "Abminderungsfaktor fZ"},
    {"dL", "fVBB", "Anteil des Beckenvolumens in Betrieb"},
    {"dL", "Alpha", "α-Wert"},
    {"dL", "TDS", "Salzgehalt"},
    {"dL", "SOTR", "Sauerstoffzufuhr SOTR"},
    {"dL", "_SOTR", "erforderliche Sauerstoffzufuhr SOTR"},
    {"dL", "Tamb", "Lufttemperatur"},
    {"dL", "Pamb", "Luftdruck"},
    {"dL", "rFamb", "relative Luftfeuchte"},
    {"dL", "Abbruch", "Abbruch der Berechnung"},
    {"dL", "PambAnlage", "Luftdruck auf Anlagenhöhe (verwendet)"},
    {"dL", "AbbruchSchritt", "Schritt, bei dem die Berechnung abbrach (0: berechnet)"},
    {"dL", "_RFGrund", "Grund, warum die Rückführung RF ohne Wert ist (0: Wert gezeigt)"},
    {"dL", "_QKaskGrund", "Grund, warum der Zulaufanteil der letzten Kaskadenstufe ohne Wert ist (0: Wert gezeigt)"},
    {"dL", "_tTGrund", "Grund, warum die Zykluszeit tT ohne Wert ist (0: Wert gezeigt)"},
    {"dP", "fTh", "Temperaturkoeffizient Heterotrophe"},
    {"dP", "fTa", "Temperaturkoeffizient Autotrophe"},
    {"dP", "fTd", "Temperaturkoeffizient Denitrifikation"},
    {"dP", "Yh", "Ertragskoeffizient Heterotrophe YH"},
    {"dP", "Bh", "Zerfallsrate Heterotrophe bH [1/d]"},
    {"dP", "Ya", "Ertragskoeffizient Autotrophe YA"},
    {"dP", "Ba", "Zerfallsrate Autotrophe bA [1/d]"},
    {"dP", "Mueamax", "max. Wachstumsrate Autotrophe μA,max [1/d]"},
    {"dP", "fI", "inerter Anteil der Biomasse fI"},
    {"dP", "fKS", "Säurekapazitätsfaktor des Fällmittels"},
    {"dP", "fXNBM", "Stickstoffgehalt der Biomasse"},
    {"dP", "fXNi", "Stickstoffgehalt der inerten Feststoffe"},
    {"dP", "fXPBM", "Phosphor in der Biomasse"},
    {"dP", "fXPBIOP", "biologische P-Elimination"},
    {"dP", "fXPBIOPD", "biol. P-Elimination bei Denitrifikation"},
    {"dP", "fXPBIOPT", "biol. P-Elimination bei tiefer Temperatur"},
    {"dP", "fCSB", "leicht abbaubarer Anteil des CSB"},
    {"dP", "fCSBA", "inerter Anteil des partikulären CSB"},
    {"dP", "fCSBB", "anorganischer Anteil der Feststoffe"},
    {"dP", "fCSBBVK", "anorg. Anteil der Feststoffe mit Vorklärung"},
    {"dP", "fCSBi", "inerter Anteil des gelösten CSB"},
    {"dP", "fCSBoTS", "CSB der organischen Trockenmasse"},
    {"dP", "fTheta", "Temperaturbasis Sauerstoffeintrag θ"},
    {"dP", "fBeta", "β-Wert"},
    {"dP", "fhd", "Tiefenfaktor der Sauerstoffsättigung"},
    {"dP", "Yhx", "Ertrag auf externen Kohlenstoff"},
    {"dX", "VCount", "Anzahl der Gebläse"},
    {"dX", "Pk", "Kupplungsleistung der gewählten Gebläse, gesamt"},
    {"dX", "qBelMin", "Beaufschlagung je Element, minimal"},
    {"dX", "qBelMax", "Beaufschlagung je Element, maximal"},
    {"dX", "LBel", "Belüftergröße je Element"},
    {"dX", "LBelEinh", "Einheit der Belüftergröße"},
    {"dX", "qBelEinh", "Einheit der Beaufschlagung je Element"},
    {"dX", "nBel", "Anzahl Belüfter"},
    {"dX", "_SOTRmax", "erforderliche Sauerstoffzufuhr SOTR bei maximalem Bedarf"},
    {"dX", "SOTRmax", "Sauerstoffzufuhr SOTR bei maximalem Bedarf"},
    {"dX", "SSOTRmax", "spezifische Sauerstoffzufuhr SSOTR bei maximalem Bedarf"},
    {"dX", "_SOTRavg", "erforderliche Sauerstoffzufuhr SOTR bei mittlerem Bedarf"},
    {"dX", "SSOTRavg", "spezifische Sauerstoffzufuhr SSOTR bei mittlerem Bedarf"},
    {"dX", "_SOTRmin", "erforderliche Sauerstoffzufuhr SOTR bei minimalem Bedarf"},
    {"dX", "SOTRmin", "Sauerstoffzufuhr der Belüfter bei minimaler Beaufschlagung"},
    {"dX", "SSOTRmin", "spezifische Sauerstoffzufuhr SSOTR bei der Luftmenge des minimalen Bedarfs"},
    {"dX", "QLmax", "Luftmenge der gewählten Gebläse"},
    {"dX", "_QLMAX", "erforderliche Luftmenge bei maximalem Bedarf"},
    {"dX", "QLavg", "Luftmenge bei mittlerem Bedarf"},
    {"dX", "QLmin", "Luftmenge bei minimalem Bedarf (mindestens die der minimalen Beaufschlagung)"},
    {"dX", "hD", "Einblastiefe hD"},
    {"dX", "HGEO", "geodätische Höhe"},
    {"dX", "Pamb", "Luftdruck"},
    {"dX", "Tamb", "Ansaugtemperatur"},
    {"dX", "rFamb", "relative Luftfeuchte"},
    {"dX", "dPmax", "größte Druckdifferenz Δp"},
    {"dX", "nBelMin", "kleinste Anzahl Belüfter für den maximalen Bedarf"},
    {"dX", "BelAbbruch", "Abbruch der Belüftungsberechnung"},
    {"dX", "BelAbgebrochen", "Belüftungsberechnung abgebrochen (1) oder berechnet (0)"},
    {"dX", "GebAusserBereich", "Beaufschlagung der gewählten Gebläse: über (1), unter (-1) oder im Bereich (0)"},
    {"dX", "MaxAusserBereich", "Beaufschlagung bei maximalem Bedarf: über (1), unter (-1) oder im Bereich (0)"},
    {"dX", "AvgAusserBereich", "Beaufschlagung bei mittlerem Bedarf: über (1), unter (-1) oder im Bereich (0)"},
    {"dX", "MinAusserBereich", "Beaufschlagung bei minimalem Bedarf: über (1), unter (-1) oder im Bereich (0)"},
    {"dL", "CBSBzb", "BSB5 im Zulauf CBSB,ZB"},
};

// Builds the group part of a caption from the view name. Only dL reads data and row; every other
// view ignores both.
std::string groupOf(std::string_view table, int row, const TData& data)
{
    if (table == "dL") {
        // The bounds check keeps a row outside the load cases, such as -1 or kLoadCaseCount, from
        // indexing data.L. Such a row drops to the numbered form below.
        if (row >= 0 && row < kLoadCaseCount) {
            const std::string name = data.L[row].Bezeichn.get();
            // A named case is wrapped in German low and high quotation marks, for example a case
            // named Regenwetter gives Lastfall „Regenwetter“. An empty name falls through to the
            // number.
            if (!name.empty()) return "Lastfall \u201E" + name + "\u201C";
        }
        // Rows count from 0 but the label counts from 1: row 2 without a name gives "Lastfall 3",
        // and an out-of-range row -1 gives "Lastfall 0".
        return "Lastfall " + std::to_string(row + 1);
    }
    if (table == "dP") return "Parameter";
    if (table == "dX") return "Belüftung";
    // Both the plant view "d" and any unknown view name land here, so a misspelt view name still
    // gets a group rather than failing.
    return "Anlage";
}

}  // namespace

// The result is always group, ": " and a caption, so a caller can join several results with "; "
// as fillRow does. Each call scans the table linearly and builds a new string.
std::string viewValueCaption(std::string_view table, std::string_view field, int row, const TData& data)
{
    // Without sludge in a tank the case runs at the design sludge age.
    if (table == "dL" && TankHoldsNoSludge(data, row)) {
        // Any VBB not above zero, including 0 and NaN, gets the suffix for no tank given. A
        // positive volume gets the suffix for no sludge in the tank.
        const char* const why = data.F.VBB > 0 ? " (kein Schlamm im Becken)" : " (kein Becken angegeben)";
        // Only TTS, TTSa and PF are captioned differently here. Every other field of such a row,
        // and these three in a row that holds sludge, fall through to the table lookup below.
        if (field == "TTS") return groupOf(table, row, data) + ": Bemessungsschlammalter tTS" + why;
        if (field == "TTSa")
            return groupOf(table, row, data) + ": aerobes Schlammalter tTS,aerob bei Bemessungsschlammalter" + why;
        if (field == "PF") return groupOf(table, row, data) + ": Prozessfaktor PF bei Bemessungsschlammalter" + why;
    }
    // The first entry with the same view and field wins, and position matters only if a pair
    // repeats. For example, view dL, field CCSBzb, row 0 with an empty name gives "Lastfall 1: CSB
    // gesamt CCSB,ZB". The dL entry CBSBzb at the end of the table is found like any other.
    for (const Caption& c : kCaptions)
        if (table == c.table && field == c.field) return groupOf(table, row, data) + ": " + c.caption;
    // A field the table lacks is named as the templates name it. For example, view d, field HE,
    // row 0 gives "Anlage: Wert HE", so a newly added view field still gets a readable caption
    // before it has a table entry.
    return groupOf(table, row, data) + ": Wert " + std::string(field);
}

}  // namespace velmora
