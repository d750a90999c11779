// Four game programs built as main() builds them, linked as one table on 127.0.0.1, every seat on
// autoplay: the organiser's rules reach the clients' settings (only the keys the rules name), a
// Schieber with Weis and a Sidi Barrani match, bid with the organiser as referee, end on all four
// programs with the same totals.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "duzo/engine/spielarten/arten.h"
#include "duzo/table/sidibietfenster.h"
#include "duzo/table/tischfenster.h"
#include "tests/duzo/shell/ganzprogramm_netzspiel_testhilfe.h"

using namespace duzo::shell;
using duzo::shell::testhilfe::GanzprogrammNetzSpiel;

namespace {

class GanzprogrammNetzRegeln : public GanzprogrammNetzSpiel {
  protected:
    bool AlleGestartet() {
        for (int k = 0; k < 4; ++k)
            if (!Netz(k).NetzSpiel().AlleGestartet) return false;
        return true;
    }
    // Every key of a program's settings with its value.
    std::map<std::string, std::string> Einstellungen(int k) {
        auto& ini = *Spieler[k].P->Form->OptionenIni;
        std::map<std::string, std::string> alle;
        for (const auto& abschnitt : ini.ReadSections())
            for (const auto& zeile : ini.ReadSectionValues(abschnitt)) {
                const std::size_t gleich = zeile.find('=');
                alle["[" + abschnitt + "]" + zeile.substr(0, gleich)] =
                    gleich == std::string::npos ? "" : zeile.substr(gleich + 1);
            }
        return alle;
    }
    static std::set<std::string> Geaendert(const std::map<std::string, std::string>& vorher,
                                           const std::map<std::string, std::string>& nachher) {
        std::set<std::string> g;
        for (const auto& [k, w] : nachher) {
            const auto it = vorher.find(k);
            if (it == vorher.end() || it->second != w) g.insert(k);
        }
        for (const auto& [k, w] : vorher)
            if (!nachher.count(k)) g.insert(k);
        return g;
    }
    // The organiser chooses from its menu, all confirm and press Start; then the match is played.
    void MatchSpielen(const std::string& menu, spielart modus) {
        for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Autoplay1");
        Spieler[0].P->TischFenster->MenuBefehl(menu);
        ASSERT_TRUE(Bis([&] { return AlleGestartet(); }));
        for (int k = 0; k < 4; ++k) ASSERT_EQ(Tisch(k).Modus, modus) << k;
        for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();
        bool fertig = false;
        for (long i = 0; i < 20'000'000 && !fertig; ++i) {
            Schritt();
            for (int k = 0; k < 4; ++k) WeisGesehen = WeisGesehen || Tisch(k).Spiel.WeisGezeigt;
            if (ProSchritt) ProSchritt();
            fertig = MatchZuEnde(0) && MatchZuEnde(1) && MatchZuEnde(2) && MatchZuEnde(3);
        }
        ASSERT_TRUE(fertig) << "rounds " << Tisch(0).Runde << " " << Tisch(1).Runde << " " << Tisch(2).Runde
                            << " " << Tisch(3).Runde;
    }
    // The same totals on every program, each seen from its own seat: team of position 1 first.
    void GleicheTotale() {
        for (int k = 1; k < 4; ++k) {
            const bool gleichesTeam = Link(k).SitzPosition[1] % 2 == 1;
            EXPECT_EQ(Tisch(k).MatchStand[1], Tisch(0).MatchStand[gleichesTeam ? 1 : 2]) << k;
            EXPECT_EQ(Tisch(k).MatchStand[2], Tisch(0).MatchStand[gleichesTeam ? 2 : 1]) << k;
            EXPECT_EQ(Tisch(k).Runde, Tisch(0).Runde) << k;
        }
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Netz(k).NetzSpiel().Abgewiesen, 0) << k;
            EXPECT_EQ(Netz(k).TischNetz().Regeln().Abgewiesen, 0) << k;
        }
    }
    bool WeisGesehen = false;
    std::function<void()> ProSchritt;
};

// Every seat passes in the first round; later rounds bid as the program does.
class TRundeEinsSchiebt : public duzo::TSidiBieter {
  public:
    explicit TRundeEinsSchiebt(duzo::TSidiBieter* echt) : Echt(echt) {}
    std::optional<duzo::TSidiGebot> SidiBieten(duzo::TTisch& tisch, int sitz) override {
        if (tisch.Runde != 1) return Echt->SidiBieten(tisch, sitz);
        duzo::TSidiGebot g;
        g.Trumpf = duzo::SidiSchieben;
        g.Punkte = 0;
        return g;
    }
    void SidiBietenBeenden(int aufrufer) override { Echt->SidiBietenBeenden(aufrufer); }
    duzo::TSidiBieter* Echt;
};

TEST_F(GanzprogrammNetzRegeln, TheOrganisersRulesReachTheClientsSettingsAndNothingElseOfThem) {
    Verbinden();
    auto& org = *Spieler[0].P->Form->OptionenIni;
    org.WriteString("Einstellungen", "Plusminus Sieg mit", "5");
    for (int k = 1; k < 4; ++k)
        Spieler[k].P->Form->OptionenIni->WriteString("Einstellungen", "Plusminus Sieg mit", "9");
    std::array<std::map<std::string, std::string>, 4> vorher;
    for (int k = 0; k < 4; ++k) vorher[k] = Einstellungen(k);
    Spieler[0].P->TischFenster->MenuBefehl("WenigerMehr1");
    ASSERT_TRUE(Bis([&] { return AlleGestartet(); }));
    const auto orgGeaendert = Geaendert(vorher[0], Einstellungen(0));
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(Spieler[k].P->Form->OptionenIni->ReadString("Einstellungen", "PlusMinusInternet", ""), "5")
            << k;
        EXPECT_EQ(Spieler[k].P->Form->OptionenIni->ReadString("Einstellungen", "Plusminus Sieg mit", ""), "9")
            << k;
        // A client's settings change only where the organiser's own start changed them.
        for (const auto& key : Geaendert(vorher[k], Einstellungen(k)))
            EXPECT_TRUE(orgGeaendert.count(key)) << k << " " << key;
    }

    // The personal Schieber the organiser starts becomes every client's received definition.
    org.WriteString("Pers_Schieber0", "Name", "Hausregel");
    org.WriteString("Pers_Schieber0", "MBonus", "50");
    org.WriteString("Pers_Schieber0", "Ziel", "2500");
    for (int k = 0; k < 4; ++k) vorher[k] = Einstellungen(k);
    Spieler[0].P->TischFenster->MenuBefehl("A1");
    ASSERT_TRUE(Bis([&] {
        for (int k = 1; k < 4; ++k)
            if (Spieler[k].P->Form->OptionenIni->ReadString("Pers_Schieber3", "Ziel", "") != "2500")
                return false;
        return true;
    }));
    for (int k = 1; k < 4; ++k) {
        auto& ini = *Spieler[k].P->Form->OptionenIni;
        EXPECT_EQ(ini.ReadString("Pers_Schieber3", "Name", ""), "Hausregel") << k;
        EXPECT_EQ(ini.ReadString("Pers_Schieber3", "MBonus", ""), "50") << k;
        for (const auto& key : Geaendert(vorher[k], Einstellungen(k)))
            EXPECT_TRUE(key.rfind("[Pers_Schieber3]", 0) == 0 ||
                        Geaendert(vorher[0], Einstellungen(0)).count(key))
                << k << " " << key;
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Netz(k).TischNetz().Regeln().Abgewiesen, 0) << k;
}

// A program at the table too old for the Weis choice rules: the organiser plays the express Weis
// as before for everybody, whatever its own setting.
TEST_F(GanzprogrammNetzRegeln, AnOldProgramAtTheTableTurnsTheWeisChoiceRulesOffForAll) {
    Spieler[3].P->Form->ProgrammVersion = "1.0.0.2699";
    Spieler[0].P->Form->OptionenIni->WriteBool("Allgemein", "KartenWahlWeis2", true);
    Verbinden();
    // The organiser knows every program's version before it chooses.
    ASSERT_TRUE(Bis(
        [&] { return Netz(0).TischNetz().Sitze().ProgrammVersion[Link(3).EigenerSitz] == "1.0.0.2699"; }));
    Spieler[0].P->TischFenster->MenuBefehl("AlveraSchieber1");
    ASSERT_TRUE(Bis([&] { return AlleGestartet(); }));
    for (int k = 0; k < 4; ++k) {
        const auto& o = Spieler[k].P->TischFenster->Optionen;
        EXPECT_EQ(o.WeisenABWahl, 0) << k;
        EXPECT_EQ(o.WeisenAUSWahl, 0) << k;
    }
}

// The online client's tournament game 36 is the Misère Molotow single without Weis: every program
// plays it so, though the organiser's own setting would show Weis.
TEST_F(GanzprogrammNetzRegeln, ATournamentMisereMolotowWithoutWeisIsPlayedWithoutWeisOnAllFour) {
    Spieler[0].P->Form->OptionenIni->WriteBool("Allgemein", "MMoloMitHandweis", true);
    Verbinden();
    OnlineWort(0, "VSERVER TURNIERSPIEL&36");
    ASSERT_TRUE(Bis([&] { return AlleGestartet(); }));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Tisch(k).Modus, MisereMolotow) << k;
        EXPECT_EQ(Tisch(k).TurnierSpielNummer, 29) << k;
        EXPECT_EQ(Spieler[k].P->TischFenster->Optionen.MoloWeisen, 0) << k;
        EXPECT_EQ(Tisch(k).Regeln.WeisenErlaubt, 0) << k;
    }
}

TEST_F(GanzprogrammNetzRegeln, FourProgramsPlayASchieberWithWeisToTheMatchEndWithTheSameResult) {
    Verbinden();
    MatchSpielen("AlveraSchieber1", AlveraSchieber);
    EXPECT_TRUE(WeisGesehen);
    // Every program chose its Weis by the organiser's rule (by the cards, its default).
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Spieler[k].P->TischFenster->Optionen.WeisenABWahl, 1) << k;
    // The Weis a seat showed reached the other tables ("WMA").
    bool empfangen = false;
    for (int k = 0; k < 4; ++k)
        for (int p = 2; p <= 4; ++p) empfangen = empfangen || Tisch(k).WeisMachten[p].Runde > 0;
    EXPECT_TRUE(empfangen);
    GleicheTotale();
}

TEST_F(GanzprogrammNetzRegeln, FourProgramsBidAndPlaySidiBarraniWithTheOrganiserAsRefereeToTheSameResult) {
    Verbinden();
    Spieler[0].P->Form->OptionenIni->WriteBool("Allgemein", "SidiZeitLimite", true);
    Spieler[0].P->Form->OptionenIni->WriteString("Allgemein", "SidiZeitLimiteZeit", "25");
    MatchSpielen("SidiBarranimitMisere1", SidiBarrani);
    // The organiser's bidding time limit holds on every program.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Tisch(k).Arten.Objekt<duzo::TSidiBarrani>(duzo::SidiBarrani).ZeitLimite, 25) << k;
    GleicheTotale();
}

// The three clients' players bid in their windows under the organiser's time limit. A player's
// turn, and with it his time, begins only when the organiser's word says every program has the bid
// before his (148 for the first bid, 150 for each further one), not when his own program has it;
// at the end of his time he passes, and the bidding goes on.
TEST_F(GanzprogrammNetzRegeln, AClientsBiddingTimeStartsWithTheOrganisersWordOnTheBidBeforeHis) {
    Verbinden();
    Spieler[0].P->Form->OptionenIni->WriteBool("Allgemein", "SidiZeitLimite", true);
    Spieler[0].P->Form->OptionenIni->WriteString("Allgemein", "SidiZeitLimiteZeit", "25");
    Spieler[0].P->TischFenster->MenuBefehl("Autoplay1");
    Spieler[0].P->TischFenster->MenuBefehl("SidiBarranimitMisere1");
    ASSERT_TRUE(Bis([&] { return AlleGestartet(); }));
    for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();
    std::array<int, 4> beantwortet{-1, -1, -1, -1};
    int spaetereZuege = 0, gewartet = 0;
    for (long i = 0; i < 2'000'000 && spaetereZuege < 2; ++i) {
        Schritt();
        for (int k = 1; k < 4; ++k) {
            auto* f = Spieler[k].P->TischFenster->SidiRolle->Fenster();
            auto& sidi = Tisch(k).Arten.Objekt<duzo::TSidiBarrani>(duzo::SidiBarrani);
            if (!f || Tisch(k).TischStatus != duzo::SidiBarraniTr) continue;
            const int nr = sidi.Bietrunde.GebotNr;
            const int bestaetigt = Netz(k).TischNetz().Regeln().SidiGebotNr(Tisch(k).Runde);
            const bool amZug = sidi.Bietrunde.SitzAmGebot(Tisch(k).Spiel.Geber) == 1;
            if (f->Uhr().Enabled()) {
                ASSERT_TRUE(amZug && bestaetigt >= nr) << k << " bid " << nr << " confirmed " << bestaetigt;
            }
            if (amZug && bestaetigt < nr) {
                ++gewartet;
                EXPECT_FALSE(f->Knopf("ok")->isVisible()) << k;
            }
            if (!amZug || bestaetigt < nr || !f->Uhr().Enabled() || beantwortet[k] == nr) continue;
            // His turn has come: the whole time is his; when it is over he passes.
            const auto* zeit = f->findChild<QLabel*>("Label1");
            EXPECT_TRUE(zeit && zeit->isVisible() && zeit->text() == "25") << k;
            EXPECT_TRUE(f->Knopf("schieben")->isVisible()) << k;
            beantwortet[k] = nr;
            if (nr >= 1) ++spaetereZuege;
            f->ZeitPruefen(25'000);
            EXPECT_FALSE(f->Uhr().Enabled()) << k;
        }
    }
    EXPECT_GE(spaetereZuege, 2);
    // The organiser's word came after the program had the bid: the wait was there to be seen.
    EXPECT_GT(gewartet, 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Netz(k).TischNetz().Regeln().Abgewiesen, 0) << k;
}

// Nobody bids in the first round: every program shows the redeal once all are ready for it, the
// next seat deals, and the match goes on to the same totals everywhere.
TEST_F(GanzprogrammNetzRegeln, ARoundWithoutBidsIsDealtAgainOnEveryProgramAndTheMatchEndsAlike) {
    Verbinden();
    // The programs' own bidders are put back however the row ends.
    struct TBieterTausch {
        std::array<duzo::TSidiBarrani*, 4> Sidi;
        std::array<std::unique_ptr<TRundeEinsSchiebt>, 4> Bieter;
        explicit TBieterTausch(const std::array<duzo::TSidiBarrani*, 4>& sidi) : Sidi(sidi) {
            for (int k = 0; k < 4; ++k) {
                Bieter[k] = std::make_unique<TRundeEinsSchiebt>(Sidi[k]->Bieter);
                Sidi[k]->Bieter = Bieter[k].get();
            }
        }
        ~TBieterTausch() {
            for (int k = 0; k < 4; ++k) Sidi[k]->Bieter = Bieter[k]->Echt;
        }
    };
    std::array<duzo::TSidiBarrani*, 4> sidi{};
    for (int k = 0; k < 4; ++k) sidi[k] = &Tisch(k).Arten.Objekt<duzo::TSidiBarrani>(duzo::SidiBarrani);
    const TBieterTausch tausch(sidi);
    std::array<bool, 4> neu{};
    ProSchritt = [&] {
        for (int k = 0; k < 4; ++k)
            neu[k] = neu[k] || Tisch(k).StatusBox.rfind(
                                   "Niemand hat geboten. Die Karten werden neu verteilt. ( 0:0 )", 0) == 0;
    };
    MatchSpielen("SidiBarranimitMisere1", SidiBarrani);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(neu[k]) << k;
    GleicheTotale();
}

}  // namespace
