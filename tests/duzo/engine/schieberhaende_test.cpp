// The saved Schieber hands: which seat's hand goes into which file, and the 9-byte records.
#include <gtest/gtest.h>

#include "duzo/engine/satzdatei.h"
#include "duzo/engine/schieberhaende.h"
#include "tests/duzo/engine/testordner.h"

using namespace duzo;
using tischtest::TTestOrdner;

namespace {
// Seat s holds suit (s − 1) complete; Herz is suit 0.
TSpielSituation Runde(int geber, bool geschoben, int trumpf) {
    TSpielSituation s{};
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int slot = 1; slot <= 9; ++slot) {
            s.Hand[sitz][slot].Farbe = static_cast<byte>(sitz - 1);
            s.Hand[sitz][slot].Wert = static_cast<byte>(slot - 1);
        }
    s.Geber = geber;
    s.Vorhand = geschoben ? 0 : 1;
    s.Trumpf = static_cast<byte>(trumpf);
    return s;
}
const std::int32_t Mult[16] = {1, 1, 2, 2, 1, 1, 1, 1};
THaendeAuftrag Auftrag(const TTestOrdner& ordner) {
    THaendeAuftrag a;
    a.Ordner = ordner.Pfad();
    a.Spieler = "Jürg N";
    a.Bewertung = SchieberBewertungsText(Mult, false);
    a.Multiplikatoren = Mult;
    return a;
}
std::vector<std::string> Dateien(const TTestOrdner& ordner) {
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::recursive_directory_iterator(ordner.Pfad()))
        if (e.is_regular_file()) namen.push_back(std::filesystem::relative(e.path(), ordner.Pfad()).string());
    std::sort(namen.begin(), namen.end());
    return namen;
}
}  // namespace

TEST(SchieberHaende, SelbstGewaehlterSuitTrumpfMitKlassenDatei) {
    TTestOrdner ordner;
    AlveraSchieberSpeichernPruefen(Runde(4, false, 2), Auftrag(ordner));
    EXPECT_EQ(Dateien(ordner), (std::vector<std::string>{"F_J_252rg_32N_11221111_2.TSV",
                                                         "F_TSchieber_11221111_2.TSV", "F_TSchieber_T.TSV"}));
    const auto eigen = *DateiLesen(ordner / "F_J_252rg_32N_11221111_2.TSV");
    EXPECT_EQ(eigen, (TBytes{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Seat 1 holds suit 0, which is exchanged with the trump suit 2.
    EXPECT_EQ(*DateiLesen(ordner / "F_TSchieber_T.TSV"), (TBytes{18, 19, 20, 21, 22, 23, 24, 25, 26}));
}

TEST(SchieberHaende, WerWasSpeichert) {
    struct Fall {
        int Geber;
        bool Geschoben;
        int Trumpf;
        bool Zufall;
        std::vector<std::string> Dateien;
    };
    const Fall faelle[] = {
        // Herz trump: no class file.
        {4, false, 0, true, {"F_J_252rg_32N_11221111_0.TSV", "F_TSchieber_11221111_0.TSV"}},
        // Seat 3 pushed to seat 1: seat 1's hand as pushed-to, seat 3's into the pushed file.
        {2,
         true,
         4,
         true,
         {"F_J_252rg_32N_11221111_4.TSG", "F_TSchieber_11221111_4.TSG", "geschoben/G311221111.dat"}},
        // A computer seat's own choice: nothing.
        {1, false, 1, true, {}},
        // A repeated or hand-chosen deal: nothing.
        {4, false, 2, false, {}},
    };
    for (const auto& f : faelle) {
        TTestOrdner ordner;
        auto a = Auftrag(ordner);
        a.ZufallsVerteilung = f.Zufall;
        AlveraSchieberSpeichernPruefen(Runde(f.Geber, f.Geschoben, f.Trumpf), a);
        EXPECT_EQ(Dateien(ordner), f.Dateien) << f.Geber << " " << f.Trumpf;
    }
}

TEST(SchieberHaende, DateiWaechstNichtUeber1000SaetzeUndWirdGeheilt) {
    TTestOrdner ordner;
    const auto datei = ordner / "h.TSV";
    ASSERT_TRUE(DateiErsetzen(datei, TBytes(9 * 1000 + 4, 7)));  // a damaged length
    ASSERT_TRUE(HandSatzSchreiben(datei, THandSatz{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(std::filesystem::file_size(datei), 9000u);
    std::filesystem::resize_file(datei, 9 * 5 + 4);
    ASSERT_TRUE(HandSatzSchreiben(datei, THandSatz{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(std::filesystem::file_size(datei), 54u);
    EXPECT_EQ(TrumpfVielfachKlasse(Mult, 0), "N");
    const std::int32_t null[8] = {};
    EXPECT_EQ(TrumpfVielfachKlasse(null, 2), "N");
}
