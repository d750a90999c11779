// The records of played rounds in the whole program: a round played under autoplay leaves its
// card record in the day's card file; a Coiffeurjass round also leaves the computer seats'
// reasoning in the day's reasoning file, and a Schieber round its game in the course-of-game file
// of its trump mode. Every one of them is registered for the deinstall.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/ansitext.h"
#include "common/inidatei.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace fs = std::filesystem;

namespace {

class GanzesProgrammKartenaufzeichnung : public TGanzesProgrammBasis {
  protected:
    // The first file below the data folder whose name begins so, relative to it; empty when none.
    std::string DateiMitAnfang(const std::string& anfang) const {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(Daten, ec))
            if (e.is_regular_file(ec) && e.path().filename().string().starts_with(anfang))
                return fs::relative(e.path(), Daten).generic_string();
        return {};
    }
    std::string BisDateiDa(const std::string& anfang) {
        for (int i = 0; i < kSchrittGrenze && DateiMitAnfang(anfang).empty() && !MatchZuEnde(); ++i)
            Schritt();
        return DateiMitAnfang(anfang);
    }
    bool Registriert(std::string datei) const {
        for (char& c : datei)
            if (c == '/') c = '\\';
        return P->Form->OptionenIni->ReadString("Deinstall", datei, "") == "Y";
    }
    static std::vector<std::string> Zeilen(const std::string& text) {
        std::vector<std::string> zeilen;
        std::size_t a = 0;
        for (std::size_t e; (e = text.find("\r\n", a)) != std::string::npos; a = e + 2)
            zeilen.push_back(text.substr(a, e - a));
        return zeilen;
    }
    // Every line of the text ends with CR LF.
    static void NurCrLf(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare line feed at " << i;
            }
        }
        EXPECT_TRUE(text.ends_with("\r\n"));
    }
    // The first card record of the card file: 12 lines of a finished round, "END" and an empty line.
    void KartenSatzPruefen(const std::string& datei, const std::string& modus, const std::string& zeile4) {
        const std::string text = common::AnsiZuUtf8(DateiLesen(Daten + datei));
        NurCrLf(text);
        const std::vector<std::string> z = Zeilen(text);
        ASSERT_GE(z.size(), 13u) << text;
        EXPECT_EQ(z[0], "BEGIN 1");
        EXPECT_EQ(z[1], modus);
        EXPECT_TRUE(z[2].starts_with("Tr=")) << z[2];
        EXPECT_TRUE(z[3].starts_with(zeile4)) << z[3];
        EXPECT_TRUE(z[4].starts_with("Runde 1 ")) << z[4];
        for (int sitz = 1; sitz <= 4; ++sitz) {
            const std::string& hand = z[static_cast<std::size_t>(5 + sitz)];
            EXPECT_EQ(hand.substr(12, 3), " : ") << hand;
            EXPECT_EQ(std::count(hand.begin(), hand.end(), ','), 8) << hand;
        }
        EXPECT_TRUE(z[10].starts_with("V: ")) << z[10];
        // A finished round: no "Angeg=" line.
        EXPECT_EQ(z[11], "END");
        EXPECT_EQ(z[12], "");
        EXPECT_TRUE(Registriert(datei)) << datei;
    }
};

TEST_F(GanzesProgrammKartenaufzeichnung, CoiffeurjassRoundLeavesItsCardRecordAndTheSeatsReasoning) {
    MitAutoplayStarten("Coiffeurjass1");
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Regeln.CoiffeurArt, Coiff2);

    const std::string datei = BisDateiDa("codenk");
    ASSERT_FALSE(datei.empty()) << "no reasoning file, round " << tisch.Runde;
    // Written with the round's card record.
    EXPECT_EQ(fs::path(datei).parent_path(), "schieber");
    const std::string karten = "schieber/karten" + datei.substr(datei.find("codenk") + 6);
    KartenSatzPruefen(karten, "M=13 AlveraSchieber", "I=0 C=2 T=");
    const std::vector<std::string> satz = Zeilen(common::AnsiZuUtf8(DateiLesen(Daten + karten)));

    const std::string roh = DateiLesen(Daten + datei);
    const std::string text = common::AnsiZuUtf8(roh);
    NurCrLf(text);
    const std::vector<std::string> z = Zeilen(text);
    ASSERT_GE(z.size(), 6u) << text;
    EXPECT_EQ(z[0], "BEGIN");
    // "T=" + date + ", " + time, the round's distribution, then the first deciding seat's reasoning.
    EXPECT_TRUE(z[1].starts_with("T=") && z[1].find(", ") != std::string::npos) << z[1];
    // The same round's distribution as its card record.
    ASSERT_GE(satz.size(), 6u);
    EXPECT_EQ(z[2], satz[5]);
    EXPECT_TRUE(z[3].starts_with("R=1 N=")) << z[3];
    EXPECT_TRUE(z[4].starts_with("P=")) << z[4];
    EXPECT_TRUE(z[5].starts_with("SP1=")) << z[5];
    EXPECT_EQ(z.back(), "END");
    EXPECT_TRUE(Registriert(datei)) << datei;

    // The next round's reasoning goes below: one block per round.
    for (int i = 0; i < kSchrittGrenze && tisch.Runde == 1 && !MatchZuEnde(); ++i) Schritt();
    for (int i = 0; i < kSchrittGrenze && DateiLesen(Daten + datei).size() == roh.size() && !MatchZuEnde();
         ++i)
        Schritt();
    const std::string beide = common::AnsiZuUtf8(DateiLesen(Daten + datei));
    ASSERT_GT(beide.size(), text.size())
        << "round " << tisch.Runde << " " << StatusName(tisch.TischStatus) << " match over " << MatchZuEnde();
    EXPECT_EQ(beide.substr(0, text.size()), text);
    EXPECT_TRUE(beide.substr(text.size()).starts_with("BEGIN\r\nT=")) << beide.substr(text.size(), 40);
    // The buffer was emptied: the second block holds round 2's reasoning only.
    EXPECT_NE(beide.find("\r\nR=2 N=", text.size()), std::string::npos);
    EXPECT_EQ(beide.find("\r\nR=1 N=", text.size()), std::string::npos);
}

TEST_F(GanzesProgrammKartenaufzeichnung, SchieberRoundLeavesItsCardRecordAndItsGameInTheCourseFile) {
    MitAutoplayStarten("AlveraSchieber1");
    const std::string ablauf = BisDateiDa("abl");
    ASSERT_FALSE(ablauf.empty()) << "no course-of-game file, round " << P->Form->Tisch.Runde;
    EXPECT_EQ(fs::path(ablauf).parent_path(), "schieber/ablauf");
    EXPECT_TRUE(ablauf.ends_with(".dat") && fs::path(ablauf).filename().string().starts_with("ablOffl"))
        << ablauf;
    EXPECT_TRUE(Registriert(ablauf)) << ablauf;

    const common::TIniDatei spiele(Daten + ablauf);
    EXPECT_EQ(spiele.ReadInteger("Spiel", "Nr", 0), 1);
    for (int sitz = 1; sitz <= 4; ++sitz) {
        const std::string hand = spiele.ReadString("S1", "P" + std::to_string(sitz), "");
        EXPECT_EQ(hand.size(), 18u) << hand;
    }
    for (int stich = 1; stich <= 9; ++stich)
        EXPECT_EQ(spiele.ReadString("S1", "V" + std::to_string(stich), "").size(), 10u) << stich;
    // The two teams' points of the round, at least the 157 of its cards between them.
    const int pu1 = spiele.ReadInteger("S1", "Pu1", -1), pu2 = spiele.ReadInteger("S1", "Pu2", -1);
    EXPECT_TRUE(pu1 >= 0 && pu2 >= 0 && pu1 + pu2 >= 157) << pu1 << " " << pu2;
    EXPECT_EQ(spiele.ReadString("S1", "Tr", "").size(), 2u);

    const std::string karten = DateiMitAnfang("karten");
    ASSERT_FALSE(karten.empty());
    KartenSatzPruefen(karten, "M=13 AlveraSchieber", "I=0 C=0");
}

}  // namespace
