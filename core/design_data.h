// The design data record: all design data of one activated-sludge plant in
// one fixed-size, little-endian, naturally aligned record of 13,168 bytes.
// The same byte image is the calculation data file (.qde), the default design
// data file (Velmora3.qdv), the push/pop memory snapshot and every in-memory
// working copy.  Gaps and reserved ranges are explicit byte arrays so that a
// record read from a file is carried through unchanged, byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/io_result.h"
#include "core/safe_file.h"
#include "core/text_util.h"

namespace velmora {

// ---------------------------------------------------------------------------
// Short string: length byte + up to N-1 single-byte characters (Windows-1252
// on disk).  A text set here leaves zeros after it, so that no earlier, longer
// text goes on in the bytes after the length; a record read from a file keeps
// those bytes as they lie until its text is changed.
// ---------------------------------------------------------------------------
template <std::size_t N>
struct ShortString {
    static_assert(N >= 1 && N <= 256, "a short string holds at most 255 characters");
    static constexpr std::size_t kCapacity = N - 1;  // characters (encoded bytes)

    std::uint8_t bytes[N];

    // Number of stored characters (a damaged length byte is clamped).
    std::size_t length() const
    {
        std::size_t n = bytes[0];
        return n > kCapacity ? kCapacity : n;
    }
    bool empty() const { return length() == 0; }
    static constexpr std::size_t capacity() { return kCapacity; }

    // The stored Windows-1252 bytes, without the length byte.
    std::string_view raw() const
    {
        return std::string_view(reinterpret_cast<const char*>(bytes + 1), length());
    }
    // Stores Windows-1252 bytes as they are, cut to the capacity, and fills
    // the bytes after them with zeros.  The text already stored (length and
    // bytes alike) changes nothing, so that writing back what was read leaves
    // the record byte for byte as it was.
    void setRaw(std::string_view cp1252)
    {
        const std::size_t n = cp1252.size() > kCapacity ? kCapacity : cp1252.size();
        if (bytes[0] == n && (n == 0 || std::memcmp(bytes + 1, cp1252.data(), n) == 0)) return;
        bytes[0] = static_cast<std::uint8_t>(n);
        if (n) std::memcpy(bytes + 1, cp1252.data(), n);
        std::memset(bytes + 1 + n, 0, kCapacity - n);
    }

    // The text as UTF-8.
    std::string get() const { return cp1252ToUtf8(raw()); }
    // Stores a UTF-8 text: converted to Windows-1252 (a character the code
    // page cannot hold becomes '?'), cut to the capacity in encoded bytes.
    void set(const std::string& utf8) { setRaw(utf8ToCp1252(utf8)); }
};

using String255 = ShortString<256>;

// ---------------------------------------------------------------------------
// Bit helpers for the bit-set fields.
// ---------------------------------------------------------------------------
template <class V, class B>
constexpr bool hasBit(V value, B bit)
{
    return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(bit)) != 0;
}
template <class V, class B>
constexpr void setBit(V& value, B bit, bool on)
{
    if (on) value = static_cast<V>(value | static_cast<V>(bit));
    else value = static_cast<V>(value & static_cast<V>(~static_cast<V>(bit)));
}

// TFData::Modus: scope of the design.
namespace ModusBits {
constexpr std::uint8_t CB = 1u << 1;  // calculation on COD basis (tested, never set)
constexpr std::uint8_t NK = 1u << 2;  // secondary clarifier ("Nachklärung")
constexpr std::uint8_t BB = 1u << 3;  // activated-sludge tank ("Belebungsbecken")
constexpr std::uint8_t BL = 1u << 4;  // aeration ("Belüftung")
}  // namespace ModusBits

// TFData::RZ: treatment goal (low nibble, bit set) and process options.
namespace RZBits {
constexpr std::uint8_t KA = 1u << 0;   // carbon removal
constexpr std::uint8_t NI = 1u << 1;   // nitrification
constexpr std::uint8_t AST = 1u << 2;  // aerobic sludge stabilisation
constexpr std::uint8_t DN = 1u << 4;   // denitrification
constexpr std::uint8_t FS = 1u << 6;   // simultaneous phosphorus precipitation
constexpr std::uint8_t GoalMask = 0x0F;
// Values of the low nibble the dialog writes.
constexpr std::uint8_t GoalNone = 0;                      // built-in defaults
constexpr std::uint8_t GoalCarbon = KA;                   // 1
constexpr std::uint8_t GoalNitrification = KA | NI;       // 3
constexpr std::uint8_t GoalStabilisation = KA | NI | AST; // 7
}  // namespace RZBits
constexpr std::uint8_t rzGoal(std::uint8_t rz) { return rz & RZBits::GoalMask; }

// TFData::GE: commercial influence.
namespace GEBits {
constexpr std::uint8_t GU = 1u << 0;  // unfavourable; clear = favourable
}  // namespace GEBits

// TFData::VE: additional process elements.
namespace VEBits {
constexpr std::uint8_t VK = 1u << 0;  // primary clarification
constexpr std::uint8_t MB = 1u << 1;  // anaerobic mixing tank
constexpr std::uint8_t AS = 1u << 2;  // aerobic selector
constexpr std::uint8_t NS = 1u << 5;  // anaerobic post-stabilisation
}  // namespace VEBits

// TFData::FT: precipitant.
namespace Precipitant {
constexpr std::uint8_t None = 0;
constexpr std::uint8_t Fe3 = 1;  // trivalent iron
constexpr std::uint8_t Fe2 = 2;  // bivalent iron
constexpr std::uint8_t Al3 = 3;  // trivalent aluminium
}  // namespace Precipitant

// TFData::CT: external carbon source.
namespace CarbonSource {
constexpr std::uint8_t None = 0;
constexpr std::uint8_t Methanol = 1;
constexpr std::uint8_t Ethanol = 2;
constexpr std::uint8_t Essigsaeure = 3;  // acetic acid
constexpr std::size_t Count = 4;
inline constexpr const char* Names[Count] = {"nicht vorgesehen", "Methanol", "Ethanol",
                                             "Essigs\xc3\xa4ure"};
}  // namespace CarbonSource

// TLData::Flags (Word).
namespace FlagsBits {
constexpr std::uint16_t Aktiv = 1u << 0;     // load case active
constexpr std::uint16_t Default1 = 1u << 1;  // set by the built-in defaults only (cases 1, 2, 3)
constexpr std::uint16_t Default2 = 1u << 2;  // set by the built-in defaults only (case 1)
constexpr std::uint16_t TransQ = 1u << 3;    // take QD, QT from the design load case
constexpr std::uint16_t TransC = 1u << 4;    // take concentrations/loads and SKSzb from it
constexpr std::uint16_t TransF = 1u << 5;    // take the peak factors fC, fN from it
constexpr std::uint16_t Fracht = 1u << 7;    // inflow entered as loads (kg/d)
}  // namespace FlagsBits

// TLData::Status (Word), cleared at the start of each load-case calculation.
namespace StatusBits {
constexpr std::uint16_t NMangel = 1u << 0;  // too little nitrogen (tested, never set)
constexpr std::uint16_t PMangel = 1u << 4;  // too little phosphorus
}  // namespace StatusBits

// TLData::FS (Byte).
namespace FSBits {
constexpr std::uint8_t FS = 1u << 0;  // simultaneous precipitation in this load case
}  // namespace FSBits

// TLData::DV (Byte): denitrification process in bits 0..3 plus options.
namespace DVBits {
constexpr std::uint8_t ProcessMask = 0x0F;
constexpr std::uint8_t None = 0;
constexpr std::uint8_t Vorgeschaltet = 1;     // pre-denitrification
constexpr std::uint8_t Kaskade = 2;           // cascade denitrification (stages in F.nKask)
constexpr std::uint8_t Simultan = 3;          // simultaneous denitrification
constexpr std::uint8_t Alternierend = 4;      // alternating denitrification
constexpr std::uint8_t Intermittierend = 5;   // intermittent denitrification
constexpr std::uint8_t RM = 1u << 6;          // recirculation via the anaerobic mixing tank
constexpr std::uint8_t EC = 1u << 7;          // tested by the topic messages, never set
}  // namespace DVBits
constexpr std::uint8_t dvProcess(std::uint8_t dv) { return dv & DVBits::ProcessMask; }

// TNData::NT: secondary clarifier type.
namespace ClarifierType {
constexpr std::uint8_t Rundbecken = 1;      // circular
constexpr std::uint8_t Trichterbecken = 2;  // funnel
constexpr std::uint8_t Rechteckbecken = 3;  // rectangular
}  // namespace ClarifierType

// TRData::RT: sludge scraper type.
namespace ScraperType {
constexpr std::uint8_t Saugraeumer = 1;    // suction scraper
constexpr std::uint8_t Schildraeumer = 2;  // blade scraper
constexpr std::uint8_t Bandraeumer = 3;    // belt scraper
}  // namespace ScraperType

// TAData::AT: aeration type.
namespace AerationType {
constexpr std::uint8_t Druckbelueftung = 0;  // pressure aeration, the only type
}  // namespace AerationType

// ---------------------------------------------------------------------------
// Load-case slots: the array index is the role of the load case.
// ---------------------------------------------------------------------------
constexpr int kLoadCaseCount = 7;
namespace LoadCase {
constexpr int Bemessung = 0;          // design load case
constexpr int TiefsteTemperatur = 1;  // lowest temperature
constexpr int MaxSauerstoff = 2;      // maximum oxygen demand
constexpr int SonderProzess = 3;      // special process load case
constexpr int MittlSauerstoff = 4;    // mean oxygen demand
constexpr int MinSauerstoff = 5;      // minimum oxygen demand
constexpr int SonderBelueftung = 6;   // special aeration load case
}  // namespace LoadCase
// Built-in names of the seven slots (UTF-8).
inline constexpr const char* kLoadCaseNames[kLoadCaseCount] = {
    "Bemessung",
    "Tiefste Temperatur",
    "Max. Sauerstoffbedarf",
    "Sonderlastfall Prozess",
    "Mittl.Sauerstoffbedarf",
    "Min. Sauerstoffbedarf",
    "Sonderlastfall Belüft.",
};

// ---------------------------------------------------------------------------
// Record sizes and the format mark.
// ---------------------------------------------------------------------------
constexpr std::size_t kDataSize = 13168;
constexpr std::size_t kLoadCaseSize = 1472;
constexpr std::uint8_t kMagic = 1;  // written in every record the program builds
// The first byte of a readable calculation data file.
constexpr bool isAcceptedMagic(std::uint8_t b) { return b == 1 || b == 2; }

// ---------------------------------------------------------------------------
// TFData: plant and design-case summary (752 bytes).
// ---------------------------------------------------------------------------
struct TFData {
    String255 Projekt;      // project title
    String255 Bearbeiter;   // person who made the design
    double Datum;           // calculation date (days since 1899-12-30)
    std::uint8_t Modus;     // ModusBits
    std::uint8_t LCount;    // carried
    std::uint8_t RZ;        // RZBits
    std::uint8_t GE;        // GEBits
    std::uint8_t VE;        // VEBits
    std::uint8_t gap_525[3];
    double BDCCSBZ;         // kg/d COD load of the size class
    std::int32_t EW;        // carried
    std::uint8_t BT;        // carried
    std::uint8_t FT;        // Precipitant
    std::uint8_t CT;        // CarbonSource
    std::uint8_t gap_543[1];
    double _TSBB;           // kg/m3, carried
    double _TSAB;           // kg/m3, carried
    double _TTS;            // d, required sludge age
    double _TTSa;           // d, required aerobic sludge age
    double _PF;             // process factor used for _TTSa
    double _MC;             // kg, sludge from carbon removal at _TTS
    double _MX;             // kg, sludge from external carbon at _TTS
    double _MI;             // kg, carried
    double _MP;             // kg, bio-P sludge at _TTS
    double _MF;             // kg, precipitation sludge at _TTS
    double VBB;             // m3, chosen tank volume
    double _VBB;            // m3, required tank volume
    double nKask;           // cascade stages (2 or 3)
    double aFM;             // g/mol, atomic mass of the precipitant metal
    double VAB;             // m3, anaerobic mixing tank
    double _VAB;            // carried
    double VAS;             // m3, aerobic selector
    double _VAS;            // carried
    double Tuew;            // carried
    double SNH4uew;         // mg/l, ammonium target of the nitrification
    double CPuew;           // carried
    double hGeo;            // m, geodetic altitude
    double __F1;            // reserved
    double __F2;            // reserved
    double __F3;            // reserved
    double __F4;            // reserved
};

// ---------------------------------------------------------------------------
// TLData: one load case (1,472 bytes).  Suffix zb = inflow to the activated-
// sludge stage, an = its effluent.
// ---------------------------------------------------------------------------
struct TLData {
    String255 Bezeichn;     // short name
    String255 Text;         // long name
    std::uint16_t Flags;    // FlagsBits
    std::uint16_t Status;   // StatusBits
    std::uint8_t gap_516[4];
    double QD;              // m3/d dry-weather inflow, daily mean
    double QT;              // m3/h dry-weather inflow, 2-hour peak
    std::uint8_t reserved_536[8];
    double CCSBzb;          // mg/l total COD
    double SCSBzb;          // mg/l dissolved COD
    double XCSBzb;          // mg/l particulate COD
    double SCSBizb;         // mg/l inert dissolved COD
    double XCSBizb;         // mg/l inert particulate COD
    double SCSBazb;         // mg/l degradable dissolved COD
    double XCSBazb;         // mg/l degradable particulate COD
    double CCSBazb;         // mg/l degradable COD
    double CCSBlazb;        // mg/l readily degradable COD
    double SCSBdos;         // mg/l externally dosed COD
    double XTSzb;           // mg/l suspended solids
    double XTSizb;          // mg/l inorganic suspended solids
    double SNH4zb;          // mg/l ammonium nitrogen
    double SNO3zb;          // mg/l nitrate nitrogen
    double CTKNzb;          // mg/l Kjeldahl nitrogen
    double CPzb;            // mg/l total phosphorus
    double SKSzb;           // mmol/l acid capacity
    double BDCSBzb;         // kg/d COD load
    double BDSCSBzb;        // kg/d dissolved COD load
    std::uint8_t reserved_696[56];
    double BDXTSzb;         // kg/d suspended solids load
    std::uint8_t reserved_760[8];
    double BDNH4zb;         // kg/d ammonium nitrogen load
    double BDNO3zb;         // kg/d nitrate nitrogen load
    double BDTKNzb;         // kg/d Kjeldahl nitrogen load
    double BDPzb;           // kg/d phosphorus load
    double SNH4an;          // mg/l effluent ammonium
    double _SNH4an;         // mg/l effluent ammonium set by the user
    double SNO3an;          // mg/l effluent nitrate
    double _SNO3an;         // mg/l effluent nitrate, set value
    double SorgNan;         // mg/l organic nitrogen in the effluent
    double SPO4an;          // mg/l effluent phosphate
    double _SPO4an;         // mg/l effluent phosphate, set value
    double SKSan;           // mmol/l effluent acid capacity
    double SNH4n0;          // mg/l nitrogen available for nitrification
    double SNH4n;           // mg/l nitrogen to be nitrified
    double SNO3d0;          // mg/l nitrate available for denitrification
    double SNO3dmax;        // mg/l denitrification capacity
    double SNO3d;           // mg/l nitrate denitrified
    std::uint8_t reserved_904[8];
    double XPF;             // mg/l phosphorus removed by precipitation
    double TSBB;            // kg/m3 mean suspended solids in the tank
    double TSAB;            // kg/m3 suspended solids at the tank outlet
    double T;               // degC tank temperature
    double TTS;             // d existing sludge age
    double TTSa;            // d existing aerobic sludge age
    double PF;              // existing process factor
    double MH;              // kg sludge from carbon removal
    double MX;              // kg sludge from external carbon
    double MI;              // kg, 0 after a calculation
    double MP;              // kg bio-P sludge
    double MF;              // kg precipitation sludge
    double XCSBBM;          // mg/l biomass COD
    double XCSBIBM;         // mg/l endogenous residue COD
    double XCSBges;         // mg/l particulate COD of the sludge
    double XNBM;            // mg/l nitrogen bound in biomass
    double XPBM;            // mg/l phosphorus bound in biomass
    double XPBIOP;          // mg/l enhanced biological P removal
    double XNi;             // mg/l nitrogen bound in inert particulates
    double NRx;             // mg/l nitrogen return load from sludge treatment
    std::uint8_t FS;        // FSBits
    std::uint8_t gap_1073[7];
    double Beta;            // molar ratio metal / precipitated P
    double FM;              // mg/l precipitant dose
    double VdV;             // fraction, denitrification share of the volume
    double VdVmax;          // fraction, largest share at the lowest temperature
    double VD;              // m3 denitrification volume
    std::uint8_t reserved_1120[8];
    double VN;              // m3 aerated volume
    std::uint8_t reserved_1136[8];
    std::uint8_t DV;        // DVBits
    std::uint8_t gap_1145[7];
    double RF;              // recirculation ratio, carried
    double _RF;             // required recirculation ratio
    double tT;              // h, carried
    double _tT;             // h cycle time (alternating / intermittent)
    double QKask;           // %, carried
    double _QKask;          // % flow split of cascade denitrification
    double FTh;             // temperature factor heterotrophs
    double FTa;             // temperature factor autotrophs
    double fC;              // peak factor carbon respiration
    std::uint8_t reserved_1224[8];
    double fN;              // peak factor ammonium oxidation
    std::uint8_t reserved_1240[8];
    double cx;              // mg/l oxygen concentration in the aerated volume
    double cs;              // mg/l oxygen saturation
    std::uint8_t reserved_1264[8];
    double OVc;             // kg/d oxygen demand carbon removal
    double OVn;             // kg/d oxygen demand nitrification
    double OVd;             // kg/d oxygen gained by denitrification (negative)
    double OVges;           // kg/d total daily oxygen demand
    double OVh;             // kg/h maximum hourly oxygen demand
    double fZ;              // reduction factor (minimum-demand load case)
    double fVBB;            // fraction of the tank volume in operation
    double fRx;             // fraction, N return load relative to XNBM
    double Alpha;           // alpha value of the aeration
    double TDS;             // mg/l salt content
    double _SOTR;           // kg/h required standard oxygen transfer rate
    double SOTR;            // kg/h, carried
    std::uint8_t reserved_1368[24];
    double Tamb;            // degC, carried
    double rFamb;           // carried
    double Pamb;            // hPa air pressure of the load case
    std::uint8_t reserved_1416[16];
    // The load-case calculation writes 0.0 here (all eight bytes zero);
    // nothing reads it.
    std::uint8_t reserved_1432[8];
    std::uint8_t reserved_1440[32];
};

// ---------------------------------------------------------------------------
// TNData: secondary clarifier (400 bytes).
// ---------------------------------------------------------------------------
struct TNData {
    std::uint8_t NT;        // ClarifierType
    std::uint8_t gap_1[7];
    double QNB;             // m3/h inflow
    double a;               // number of basins
    double ANB;             // m2 surface area
    double ANBEFF;          // m2 effective surface area
    double _ANB;            // m2 required surface area
    double VNB;             // m3 clarifier volume
    double qA;              // m/h surface overflow rate
    double _qA;             // m/h permissible overflow rate
    double qSV;             // l/(m2 h) sludge volume loading rate
    double _qSV;            // permissible sludge volume loading rate
    double ISV;             // l/kg sludge volume index
    double tE;              // h thickening time
    double _tE;             // carried
    double RV;              // return sludge ratio
    double _RV;             // recommended return sludge ratio
    double TSZN;            // kg/m3 solids of the clarifier inflow
    double _TSZN;           // kg/m3 attainable with the return sludge
    double TSRS;            // kg/m3 return sludge solids
    double TSBS;            // kg/m3 bottom sludge solids
    double R2B;             // return / bottom sludge solids ratio
    double nTR;             // carried
    double kFlow;           // flow-direction factor
    double _kFlow;          // carried
    double Qk;              // carried
    double QSR;             // carried
    double QRS;             // m3/h return sludge flow
    double H1;              // m clear-water zone
    double H23;             // m transition and buffer zone
    double H3;              // carried
    double H4;              // m thickening and scraping zone
    double HNB;             // m depth at two thirds of the flow path
    double _HNB;            // m required depth
    double HEinl;           // m depth of the inlet
    double _HEinl;          // carried
    double dNB;             // m basin diameter
    double _dNB;            // m required diameter
    double dEB;             // m inlet structure diameter
    double bNB;             // m basin width at the inlet side
    double lNB;             // m basin length
    double _lNB;            // m required length
    double lEB;             // carried
    double dSNB;            // m bottom diameter of a funnel basin
    double xNB;             // funnel slope
    double hvNB;            // m vertical wall height of a funnel basin
    double lSEB;            // % usable length of the inlet slit
    double __N1;            // reserved
    double __N2;            // reserved
    double __N3;            // reserved
    double __N4;            // reserved
};

// ---------------------------------------------------------------------------
// TEData: inlet structure of the secondary clarifier (96 bytes).
// ---------------------------------------------------------------------------
struct TEData {
    std::uint8_t ET;        // carried
    std::uint8_t gap_1[7];
    double _dEB;            // m required diameter
    double _lEB;            // m required length
    double VEB;             // m3 volume
    double PEB;             // W dissipated power
    double GEB;             // 1/s velocity gradient
    double FrD;             // densimetric Froude number
    double TEB;             // degC water temperature
    double hsEB;            // m height of the inlet slit
    double Azd;             // m2 cross-section of the inlet siphon
    double vzd;             // m/s velocity in the inlet siphon
    double taEB;            // s residence time
};

// ---------------------------------------------------------------------------
// TRData: sludge scraper (96 bytes).
// ---------------------------------------------------------------------------
struct TRData {
    std::uint8_t RT;        // ScraperType
    std::uint8_t gap_1[7];
    double aR;
    double fSR;
    double bSR;
    double hSR;
    double tSR;
    double tS;
    double lB;
    double lW;
    double lSR;
    double vSR;
    double vF;
};

// ---------------------------------------------------------------------------
// TAData: aeration (1,176 bytes).
// ---------------------------------------------------------------------------
struct TAData {
    std::uint8_t AT;        // AerationType
    String255 BelHerst;     // aerator maker
    String255 BelName;      // chosen aerator
    std::uint8_t BelForm;   // index in the aerator catalogue
    std::uint8_t BelMat;    // material code, carried
    std::uint8_t gap_515[5];
    double hE;              // m diffuser depth
    double DL;              // carried
    double Tw;
    double _Tw;             // carried
    double AcssT;           // carried
    double _SOTRmin;        // kg/h required SOTR, minimum demand
    double _SOTRavg;        // kg/h required SOTR, mean demand
    double QLavg;           // carried
    double _SOTRmaxBem;     // carried
    double _SOTRmax;        // kg/h required SOTR, maximum demand
    double SOTRmax;         // kg/h SOTR at maximum load
    double SOTRmin;         // kg/h SOTR at minimum load
    double SSOTR0;
    double SSOTR50;
    double SSOTR100;
    double SSOTRmax;        // specific SOTR at maximum load
    double DPL0;            // carried
    double DPL50;           // carried
    double DPL100;          // hPa pipe pressure loss at maximum loading
    double DPLmax;          // hPa, carried
    double DPB100;          // carried
    double QLmin;           // air flow, minimum demand
    double QLmax;           // air flow, maximum demand
    double _QLmax;          // carried
    double QL;              // air flow
    double _QL;             // carried
    double qBelMinMin;      // carried
    double qBelMin;         // lower air flow limit per aerator
    double qBelMax;         // upper air flow limit per aerator
    double qBelMaxMax;      // carried
    double nBelMin;         // smallest number of aerators
    double nBelMax;         // carried
    double nBel;            // chosen number of aerators
    double lBelMin;         // carried
    double lBelMax;         // carried
    double lBel;
    double dPmax;           // hPa largest pressure difference
    double Pk;
    std::uint8_t A[192];    // reserved block
    double A0;              // specific SOTR = A0 * q^A1
    double A1;
    double A2;
    double A3;
    double B0;              // pressure loss = B0 * q^B1
    double B1;
    double B2;
    double B3;
    double Z2;              // carried
    double Ta;              // degC intake air temperature
    double Pa;              // hPa air pressure at the plant
    double rF;              // % relative humidity
    double dP;              // pressure difference for the blower selection
    double Tans;            // carried
    std::int32_t Flags;     // carried
    std::uint8_t gap_1132[4];
    double VCount;          // number of blowers (whole number)
    double SSOTRmin;        // specific SOTR at minimum load
    double SSOTRavg;        // specific SOTR at mean load
    double __A1;            // reserved
    double __A2;            // reserved
};

// ---------------------------------------------------------------------------
// TParam: kinetic and stoichiometric parameters (336 bytes = 42 doubles).
// ---------------------------------------------------------------------------
struct TParam {
    double aTh;             // temperature coefficient heterotrophs
    double Yh;
    double Bh;              // 1/d decay rate heterotrophs
    double Yhc;             // yield on degradable COD
    double kS;
    double aTa;             // temperature coefficient autotrophs
    double Ya;
    double Ba;
    double MUEamax;         // 1/d max growth rate autotrophs at 15 degC
    double kN;
    double aTd;
    double fOVd;            // share of carbon respiration usable for denitrification
    double kO;
    double fP;
    double fI;              // inert fraction of decayed biomass
    double fDP;
    double fBP;             // precipitation sludge factor
    double fKS;             // acid-capacity factor of the precipitant
    double RhoXc;
    double CSBXc;
    double YhXc;            // yield on external carbon
    double fXNBM;           // N content of biomass
    double fXNi;            // N content of inert particulates
    double fXPBM;           // P in biomass relative to CCSBzb
    double fXPBioP;         // bio-P removal with anaerobic mixing tank
    double fXPBioP_D;       // the same with pre- or cascade denitrification
    double fXPBioP_T;       // the same at low temperature / high nitrate
    double fCSB_A;          // inert share of particulate COD
    double fCSB_B;          // inorganic share of solids without primary clarification
    double fCSB_B_VK;       // the same with primary clarification
    double fCSB_i;          // inert share of dissolved COD
    double fCSB_oTS;        // COD of the organic dry matter
    double fCSBi_oTS;
    double fCSB;            // readily degradable share of degradable COD
    double fTheta;          // temperature base of the oxygen transfer
    double fhD;             // depth factor of the oxygen saturation
    double fBeta;           // beta factor (edited, not used in calculations)
    double __P1;            // reserved
    double __P2;
    double __P3;
    double __P4;
    double __P5;
};

// ---------------------------------------------------------------------------
// TData: the whole record (13,168 bytes).
// ---------------------------------------------------------------------------
struct TData {
    std::uint8_t Magic;     // format mark, kMagic
    std::uint8_t gap_1[7];
    TFData F;               // plant and design-case summary
    TLData L[kLoadCaseCount];  // the seven load cases (LoadCase)
    TNData N;               // secondary clarifier
    TEData E;               // inlet structure
    TRData R;               // sludge scraper
    TAData A;               // aeration
    TParam P;               // parameters
};

// ---------------------------------------------------------------------------
// Layout checks.
// ---------------------------------------------------------------------------
static_assert(std::is_standard_layout_v<String255> && std::is_trivially_copyable_v<String255>);
static_assert(sizeof(String255) == 256);

static_assert(sizeof(TFData) == 752);
static_assert(offsetof(TFData, Projekt) == 0);
static_assert(offsetof(TFData, Bearbeiter) == 256);
static_assert(offsetof(TFData, Datum) == 512);
static_assert(offsetof(TFData, Modus) == 520);
static_assert(offsetof(TFData, LCount) == 521);
static_assert(offsetof(TFData, RZ) == 522);
static_assert(offsetof(TFData, GE) == 523);
static_assert(offsetof(TFData, VE) == 524);
static_assert(offsetof(TFData, gap_525) == 525);
static_assert(offsetof(TFData, BDCCSBZ) == 528);
static_assert(offsetof(TFData, EW) == 536);
static_assert(offsetof(TFData, BT) == 540);
static_assert(offsetof(TFData, FT) == 541);
static_assert(offsetof(TFData, CT) == 542);
static_assert(offsetof(TFData, gap_543) == 543);
static_assert(offsetof(TFData, _TSBB) == 544);
static_assert(offsetof(TFData, _TSAB) == 552);
static_assert(offsetof(TFData, _TTS) == 560);
static_assert(offsetof(TFData, _TTSa) == 568);
static_assert(offsetof(TFData, _PF) == 576);
static_assert(offsetof(TFData, _MC) == 584);
static_assert(offsetof(TFData, _MX) == 592);
static_assert(offsetof(TFData, _MI) == 600);
static_assert(offsetof(TFData, _MP) == 608);
static_assert(offsetof(TFData, _MF) == 616);
static_assert(offsetof(TFData, VBB) == 624);
static_assert(offsetof(TFData, _VBB) == 632);
static_assert(offsetof(TFData, nKask) == 640);
static_assert(offsetof(TFData, aFM) == 648);
static_assert(offsetof(TFData, VAB) == 656);
static_assert(offsetof(TFData, _VAB) == 664);
static_assert(offsetof(TFData, VAS) == 672);
static_assert(offsetof(TFData, _VAS) == 680);
static_assert(offsetof(TFData, Tuew) == 688);
static_assert(offsetof(TFData, SNH4uew) == 696);
static_assert(offsetof(TFData, CPuew) == 704);
static_assert(offsetof(TFData, hGeo) == 712);
static_assert(offsetof(TFData, __F1) == 720);
static_assert(offsetof(TFData, __F2) == 728);
static_assert(offsetof(TFData, __F3) == 736);
static_assert(offsetof(TFData, __F4) == 744);

static_assert(sizeof(TLData) == kLoadCaseSize);
static_assert(offsetof(TLData, Bezeichn) == 0);
static_assert(offsetof(TLData, Text) == 256);
static_assert(offsetof(TLData, Flags) == 512);
static_assert(offsetof(TLData, Status) == 514);
static_assert(offsetof(TLData, gap_516) == 516);
static_assert(offsetof(TLData, QD) == 520);
static_assert(offsetof(TLData, QT) == 528);
static_assert(offsetof(TLData, reserved_536) == 536);
static_assert(offsetof(TLData, CCSBzb) == 544);
static_assert(offsetof(TLData, SCSBzb) == 552);
static_assert(offsetof(TLData, XCSBzb) == 560);
static_assert(offsetof(TLData, SCSBizb) == 568);
static_assert(offsetof(TLData, XCSBizb) == 576);
static_assert(offsetof(TLData, SCSBazb) == 584);
static_assert(offsetof(TLData, XCSBazb) == 592);
static_assert(offsetof(TLData, CCSBazb) == 600);
static_assert(offsetof(TLData, CCSBlazb) == 608);
static_assert(offsetof(TLData, SCSBdos) == 616);
static_assert(offsetof(TLData, XTSzb) == 624);
static_assert(offsetof(TLData, XTSizb) == 632);
static_assert(offsetof(TLData, SNH4zb) == 640);
static_assert(offsetof(TLData, SNO3zb) == 648);
static_assert(offsetof(TLData, CTKNzb) == 656);
static_assert(offsetof(TLData, CPzb) == 664);
static_assert(offsetof(TLData, SKSzb) == 672);
static_assert(offsetof(TLData, BDCSBzb) == 680);
static_assert(offsetof(TLData, BDSCSBzb) == 688);
static_assert(offsetof(TLData, reserved_696) == 696);
static_assert(offsetof(TLData, BDXTSzb) == 752);
static_assert(offsetof(TLData, reserved_760) == 760);
static_assert(offsetof(TLData, BDNH4zb) == 768);
static_assert(offsetof(TLData, BDNO3zb) == 776);
static_assert(offsetof(TLData, BDTKNzb) == 784);
static_assert(offsetof(TLData, BDPzb) == 792);
static_assert(offsetof(TLData, SNH4an) == 800);
static_assert(offsetof(TLData, _SNH4an) == 808);
static_assert(offsetof(TLData, SNO3an) == 816);
static_assert(offsetof(TLData, _SNO3an) == 824);
static_assert(offsetof(TLData, SorgNan) == 832);
static_assert(offsetof(TLData, SPO4an) == 840);
static_assert(offsetof(TLData, _SPO4an) == 848);
static_assert(offsetof(TLData, SKSan) == 856);
static_assert(offsetof(TLData, SNH4n0) == 864);
static_assert(offsetof(TLData, SNH4n) == 872);
static_assert(offsetof(TLData, SNO3d0) == 880);
static_assert(offsetof(TLData, SNO3dmax) == 888);
static_assert(offsetof(TLData, SNO3d) == 896);
static_assert(offsetof(TLData, reserved_904) == 904);
static_assert(offsetof(TLData, XPF) == 912);
static_assert(offsetof(TLData, TSBB) == 920);
static_assert(offsetof(TLData, TSAB) == 928);
static_assert(offsetof(TLData, T) == 936);
static_assert(offsetof(TLData, TTS) == 944);
static_assert(offsetof(TLData, TTSa) == 952);
static_assert(offsetof(TLData, PF) == 960);
static_assert(offsetof(TLData, MH) == 968);
static_assert(offsetof(TLData, MX) == 976);
static_assert(offsetof(TLData, MI) == 984);
static_assert(offsetof(TLData, MP) == 992);
static_assert(offsetof(TLData, MF) == 1000);
static_assert(offsetof(TLData, XCSBBM) == 1008);
static_assert(offsetof(TLData, XCSBIBM) == 1016);
static_assert(offsetof(TLData, XCSBges) == 1024);
static_assert(offsetof(TLData, XNBM) == 1032);
static_assert(offsetof(TLData, XPBM) == 1040);
static_assert(offsetof(TLData, XPBIOP) == 1048);
static_assert(offsetof(TLData, XNi) == 1056);
static_assert(offsetof(TLData, NRx) == 1064);
static_assert(offsetof(TLData, FS) == 1072);
static_assert(offsetof(TLData, gap_1073) == 1073);
static_assert(offsetof(TLData, Beta) == 1080);
static_assert(offsetof(TLData, FM) == 1088);
static_assert(offsetof(TLData, VdV) == 1096);
static_assert(offsetof(TLData, VdVmax) == 1104);
static_assert(offsetof(TLData, VD) == 1112);
static_assert(offsetof(TLData, reserved_1120) == 1120);
static_assert(offsetof(TLData, VN) == 1128);
static_assert(offsetof(TLData, reserved_1136) == 1136);
static_assert(offsetof(TLData, DV) == 1144);
static_assert(offsetof(TLData, gap_1145) == 1145);
static_assert(offsetof(TLData, RF) == 1152);
static_assert(offsetof(TLData, _RF) == 1160);
static_assert(offsetof(TLData, tT) == 1168);
static_assert(offsetof(TLData, _tT) == 1176);
static_assert(offsetof(TLData, QKask) == 1184);
static_assert(offsetof(TLData, _QKask) == 1192);
static_assert(offsetof(TLData, FTh) == 1200);
static_assert(offsetof(TLData, FTa) == 1208);
static_assert(offsetof(TLData, fC) == 1216);
static_assert(offsetof(TLData, reserved_1224) == 1224);
static_assert(offsetof(TLData, fN) == 1232);
static_assert(offsetof(TLData, reserved_1240) == 1240);
static_assert(offsetof(TLData, cx) == 1248);
static_assert(offsetof(TLData, cs) == 1256);
static_assert(offsetof(TLData, reserved_1264) == 1264);
static_assert(offsetof(TLData, OVc) == 1272);
static_assert(offsetof(TLData, OVn) == 1280);
static_assert(offsetof(TLData, OVd) == 1288);
static_assert(offsetof(TLData, OVges) == 1296);
static_assert(offsetof(TLData, OVh) == 1304);
static_assert(offsetof(TLData, fZ) == 1312);
static_assert(offsetof(TLData, fVBB) == 1320);
static_assert(offsetof(TLData, fRx) == 1328);
static_assert(offsetof(TLData, Alpha) == 1336);
static_assert(offsetof(TLData, TDS) == 1344);
static_assert(offsetof(TLData, _SOTR) == 1352);
static_assert(offsetof(TLData, SOTR) == 1360);
static_assert(offsetof(TLData, reserved_1368) == 1368);
static_assert(offsetof(TLData, Tamb) == 1392);
static_assert(offsetof(TLData, rFamb) == 1400);
static_assert(offsetof(TLData, Pamb) == 1408);
static_assert(offsetof(TLData, reserved_1416) == 1416);
static_assert(offsetof(TLData, reserved_1432) == 1432);
static_assert(offsetof(TLData, reserved_1440) == 1440);

static_assert(sizeof(TNData) == 400);
static_assert(offsetof(TNData, NT) == 0);
static_assert(offsetof(TNData, gap_1) == 1);
static_assert(offsetof(TNData, QNB) == 8);
static_assert(offsetof(TNData, a) == 16);
static_assert(offsetof(TNData, ANB) == 24);
static_assert(offsetof(TNData, ANBEFF) == 32);
static_assert(offsetof(TNData, _ANB) == 40);
static_assert(offsetof(TNData, VNB) == 48);
static_assert(offsetof(TNData, qA) == 56);
static_assert(offsetof(TNData, _qA) == 64);
static_assert(offsetof(TNData, qSV) == 72);
static_assert(offsetof(TNData, _qSV) == 80);
static_assert(offsetof(TNData, ISV) == 88);
static_assert(offsetof(TNData, tE) == 96);
static_assert(offsetof(TNData, _tE) == 104);
static_assert(offsetof(TNData, RV) == 112);
static_assert(offsetof(TNData, _RV) == 120);
static_assert(offsetof(TNData, TSZN) == 128);
static_assert(offsetof(TNData, _TSZN) == 136);
static_assert(offsetof(TNData, TSRS) == 144);
static_assert(offsetof(TNData, TSBS) == 152);
static_assert(offsetof(TNData, R2B) == 160);
static_assert(offsetof(TNData, nTR) == 168);
static_assert(offsetof(TNData, kFlow) == 176);
static_assert(offsetof(TNData, _kFlow) == 184);
static_assert(offsetof(TNData, Qk) == 192);
static_assert(offsetof(TNData, QSR) == 200);
static_assert(offsetof(TNData, QRS) == 208);
static_assert(offsetof(TNData, H1) == 216);
static_assert(offsetof(TNData, H23) == 224);
static_assert(offsetof(TNData, H3) == 232);
static_assert(offsetof(TNData, H4) == 240);
static_assert(offsetof(TNData, HNB) == 248);
static_assert(offsetof(TNData, _HNB) == 256);
static_assert(offsetof(TNData, HEinl) == 264);
static_assert(offsetof(TNData, _HEinl) == 272);
static_assert(offsetof(TNData, dNB) == 280);
static_assert(offsetof(TNData, _dNB) == 288);
static_assert(offsetof(TNData, dEB) == 296);
static_assert(offsetof(TNData, bNB) == 304);
static_assert(offsetof(TNData, lNB) == 312);
static_assert(offsetof(TNData, _lNB) == 320);
static_assert(offsetof(TNData, lEB) == 328);
static_assert(offsetof(TNData, dSNB) == 336);
static_assert(offsetof(TNData, xNB) == 344);
static_assert(offsetof(TNData, hvNB) == 352);
static_assert(offsetof(TNData, lSEB) == 360);
static_assert(offsetof(TNData, __N1) == 368);
static_assert(offsetof(TNData, __N2) == 376);
static_assert(offsetof(TNData, __N3) == 384);
static_assert(offsetof(TNData, __N4) == 392);

static_assert(sizeof(TEData) == 96);
static_assert(offsetof(TEData, ET) == 0);
static_assert(offsetof(TEData, gap_1) == 1);
static_assert(offsetof(TEData, _dEB) == 8);
static_assert(offsetof(TEData, _lEB) == 16);
static_assert(offsetof(TEData, VEB) == 24);
static_assert(offsetof(TEData, PEB) == 32);
static_assert(offsetof(TEData, GEB) == 40);
static_assert(offsetof(TEData, FrD) == 48);
static_assert(offsetof(TEData, TEB) == 56);
static_assert(offsetof(TEData, hsEB) == 64);
static_assert(offsetof(TEData, Azd) == 72);
static_assert(offsetof(TEData, vzd) == 80);
static_assert(offsetof(TEData, taEB) == 88);

static_assert(sizeof(TRData) == 96);
static_assert(offsetof(TRData, RT) == 0);
static_assert(offsetof(TRData, gap_1) == 1);
static_assert(offsetof(TRData, aR) == 8);
static_assert(offsetof(TRData, fSR) == 16);
static_assert(offsetof(TRData, bSR) == 24);
static_assert(offsetof(TRData, hSR) == 32);
static_assert(offsetof(TRData, tSR) == 40);
static_assert(offsetof(TRData, tS) == 48);
static_assert(offsetof(TRData, lB) == 56);
static_assert(offsetof(TRData, lW) == 64);
static_assert(offsetof(TRData, lSR) == 72);
static_assert(offsetof(TRData, vSR) == 80);
static_assert(offsetof(TRData, vF) == 88);

static_assert(sizeof(TAData) == 1176);
static_assert(offsetof(TAData, AT) == 0);
static_assert(offsetof(TAData, BelHerst) == 1);
static_assert(offsetof(TAData, BelName) == 257);
static_assert(offsetof(TAData, BelForm) == 513);
static_assert(offsetof(TAData, BelMat) == 514);
static_assert(offsetof(TAData, gap_515) == 515);
static_assert(offsetof(TAData, hE) == 520);
static_assert(offsetof(TAData, DL) == 528);
static_assert(offsetof(TAData, Tw) == 536);
static_assert(offsetof(TAData, _Tw) == 544);
static_assert(offsetof(TAData, AcssT) == 552);
static_assert(offsetof(TAData, _SOTRmin) == 560);
static_assert(offsetof(TAData, _SOTRavg) == 568);
static_assert(offsetof(TAData, QLavg) == 576);
static_assert(offsetof(TAData, _SOTRmaxBem) == 584);
static_assert(offsetof(TAData, _SOTRmax) == 592);
static_assert(offsetof(TAData, SOTRmax) == 600);
static_assert(offsetof(TAData, SOTRmin) == 608);
static_assert(offsetof(TAData, SSOTR0) == 616);
static_assert(offsetof(TAData, SSOTR50) == 624);
static_assert(offsetof(TAData, SSOTR100) == 632);
static_assert(offsetof(TAData, SSOTRmax) == 640);
static_assert(offsetof(TAData, DPL0) == 648);
static_assert(offsetof(TAData, DPL50) == 656);
static_assert(offsetof(TAData, DPL100) == 664);
static_assert(offsetof(TAData, DPLmax) == 672);
static_assert(offsetof(TAData, DPB100) == 680);
static_assert(offsetof(TAData, QLmin) == 688);
static_assert(offsetof(TAData, QLmax) == 696);
static_assert(offsetof(TAData, _QLmax) == 704);
static_assert(offsetof(TAData, QL) == 712);
static_assert(offsetof(TAData, _QL) == 720);
static_assert(offsetof(TAData, qBelMinMin) == 728);
static_assert(offsetof(TAData, qBelMin) == 736);
static_assert(offsetof(TAData, qBelMax) == 744);
static_assert(offsetof(TAData, qBelMaxMax) == 752);
static_assert(offsetof(TAData, nBelMin) == 760);
static_assert(offsetof(TAData, nBelMax) == 768);
static_assert(offsetof(TAData, nBel) == 776);
static_assert(offsetof(TAData, lBelMin) == 784);
static_assert(offsetof(TAData, lBelMax) == 792);
static_assert(offsetof(TAData, lBel) == 800);
static_assert(offsetof(TAData, dPmax) == 808);
static_assert(offsetof(TAData, Pk) == 816);
static_assert(offsetof(TAData, A) == 824);
static_assert(offsetof(TAData, A0) == 1016);
static_assert(offsetof(TAData, A1) == 1024);
static_assert(offsetof(TAData, A2) == 1032);
static_assert(offsetof(TAData, A3) == 1040);
static_assert(offsetof(TAData, B0) == 1048);
static_assert(offsetof(TAData, B1) == 1056);
static_assert(offsetof(TAData, B2) == 1064);
static_assert(offsetof(TAData, B3) == 1072);
static_assert(offsetof(TAData, Z2) == 1080);
static_assert(offsetof(TAData, Ta) == 1088);
static_assert(offsetof(TAData, Pa) == 1096);
static_assert(offsetof(TAData, rF) == 1104);
static_assert(offsetof(TAData, dP) == 1112);
static_assert(offsetof(TAData, Tans) == 1120);
static_assert(offsetof(TAData, Flags) == 1128);
static_assert(offsetof(TAData, gap_1132) == 1132);
static_assert(offsetof(TAData, VCount) == 1136);
static_assert(offsetof(TAData, SSOTRmin) == 1144);
static_assert(offsetof(TAData, SSOTRavg) == 1152);
static_assert(offsetof(TAData, __A1) == 1160);
static_assert(offsetof(TAData, __A2) == 1168);

static_assert(sizeof(TParam) == 336);
static_assert(offsetof(TParam, aTh) == 0);
static_assert(offsetof(TParam, Yh) == 8);
static_assert(offsetof(TParam, Bh) == 16);
static_assert(offsetof(TParam, Yhc) == 24);
static_assert(offsetof(TParam, kS) == 32);
static_assert(offsetof(TParam, aTa) == 40);
static_assert(offsetof(TParam, Ya) == 48);
static_assert(offsetof(TParam, Ba) == 56);
static_assert(offsetof(TParam, MUEamax) == 64);
static_assert(offsetof(TParam, kN) == 72);
static_assert(offsetof(TParam, aTd) == 80);
static_assert(offsetof(TParam, fOVd) == 88);
static_assert(offsetof(TParam, kO) == 96);
static_assert(offsetof(TParam, fP) == 104);
static_assert(offsetof(TParam, fI) == 112);
static_assert(offsetof(TParam, fDP) == 120);
static_assert(offsetof(TParam, fBP) == 128);
static_assert(offsetof(TParam, fKS) == 136);
static_assert(offsetof(TParam, RhoXc) == 144);
static_assert(offsetof(TParam, CSBXc) == 152);
static_assert(offsetof(TParam, YhXc) == 160);
static_assert(offsetof(TParam, fXNBM) == 168);
static_assert(offsetof(TParam, fXNi) == 176);
static_assert(offsetof(TParam, fXPBM) == 184);
static_assert(offsetof(TParam, fXPBioP) == 192);
static_assert(offsetof(TParam, fXPBioP_D) == 200);
static_assert(offsetof(TParam, fXPBioP_T) == 208);
static_assert(offsetof(TParam, fCSB_A) == 216);
static_assert(offsetof(TParam, fCSB_B) == 224);
static_assert(offsetof(TParam, fCSB_B_VK) == 232);
static_assert(offsetof(TParam, fCSB_i) == 240);
static_assert(offsetof(TParam, fCSB_oTS) == 248);
static_assert(offsetof(TParam, fCSBi_oTS) == 256);
static_assert(offsetof(TParam, fCSB) == 264);
static_assert(offsetof(TParam, fTheta) == 272);
static_assert(offsetof(TParam, fhD) == 280);
static_assert(offsetof(TParam, fBeta) == 288);
static_assert(offsetof(TParam, __P1) == 296);
static_assert(offsetof(TParam, __P2) == 304);
static_assert(offsetof(TParam, __P3) == 312);
static_assert(offsetof(TParam, __P4) == 320);
static_assert(offsetof(TParam, __P5) == 328);

static_assert(sizeof(TData) == kDataSize);
static_assert(offsetof(TData, Magic) == 0);
static_assert(offsetof(TData, gap_1) == 1);
static_assert(offsetof(TData, F) == 8);
static_assert(offsetof(TData, L) == 760);
static_assert(offsetof(TData, N) == 11064);
static_assert(offsetof(TData, E) == 11464);
static_assert(offsetof(TData, R) == 11560);
static_assert(offsetof(TData, A) == 11656);
static_assert(offsetof(TData, P) == 12832);
static_assert(offsetof(TData, L) + offsetof(TLData, DV) == 1904);     // + 1472 k
static_assert(offsetof(TData, L) + offsetof(TLData, Flags) == 1272);  // + 1472 k
static_assert(offsetof(TData, P) + offsetof(TParam, __P5) + sizeof(double) == kDataSize);
static_assert(std::is_standard_layout_v<TData>);
static_assert(std::is_trivially_copyable_v<TData>);

// File offset of load case k (0..6).
constexpr std::size_t loadCaseOffset(int k)
{
    return offsetof(TData, L) + kLoadCaseSize * static_cast<std::size_t>(k);
}

// ---------------------------------------------------------------------------
// Byte image and record file.
// ---------------------------------------------------------------------------

// Sets every byte of the record to zero (gaps and reserved ranges included).
void zeroFill(TData& d);
// The 13,168-byte image of the record.
std::string toBytes(const TData& d);
// Copies the first 13,168 bytes of the image into d; false (d unchanged) when
// the image is shorter.
bool fromBytes(std::string_view bytes, TData& d);
// Byte-for-byte equality of two records.
bool sameBytes(const TData& a, const TData& b);

// Reads a calculation data file: at least 13,168 bytes with a first byte of
// 1 or 2.  The record is read into a temporary and committed whole; on any
// failure d is unchanged and the result holds the message.  The file is
// opened for reading only.
IoResult readRecordFile(const std::filesystem::path& path, TData& d);
// Writes the record as a file of exactly 13,168 bytes: into a temporary file
// beside the target, then renamed over it.  On failure the previous file is
// left intact, the temporary removed, and the result holds the message.
IoResult writeRecordFile(const std::filesystem::path& path, const TData& d);
// The same, as one file of a set saved together (the record with its notes
// and selected blowers).
IoResult stageRecordFile(SaveSet& set, const std::filesystem::path& path, const TData& d);

}  // namespace velmora
