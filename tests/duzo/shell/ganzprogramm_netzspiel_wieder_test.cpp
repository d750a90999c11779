// Four game programs built as main() builds them, linked as one table on 127.0.0.1, every seat on
// autoplay, a Schieber to the match end with faults on the way: the organiser's game broken off
// after round 3 and loaded again when the same table meets once more; a card that reaches a seat
// first as a fast copy through the online clients, its line held back by the tests' proxy; a line
// the proxy cuts in round 2, rebuilt through the programs' online clients.

#include <gtest/gtest.h>

#include <QComboBox>

#include <algorithm>

#include "common/ansitext.h"
#include "duzo/engine/coiffeurjass.h"
#include "duzo/network/netzspiel.h"
#include "duzo/network/tischpaket.h"
#include "duzo/shell/onlinetisch.h"
#include "duzo/shell/startpanelsteuerung.h"
#include "duzo/table/serverwaehlt.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"
#include "tests/duzo/shell/ganzprogramm_netzspiel_testhilfe.h"

using namespace duzo::shell;
using duzo::shell::testhilfe::GanzprogrammNetzSpiel;

namespace {

class GanzprogrammNetzSpielWieder : public GanzprogrammNetzSpiel {
  protected:
    // The organiser chooses a Schieber (or another kind) from its menu; every seat starts it.
    void SchieberStarten(const char* menu = "ohneWeisen1") {
        Spieler[0].P->TischFenster->MenuBefehl(menu);
        ASSERT_TRUE(Bis([&] { return AlleGestartet(); }));
    }
    bool AlleGestartet() {
        for (int k = 0; k < 4; ++k)
            if (!Netz(k).NetzSpiel().AlleGestartet) return false;
        return true;
    }
    // Plays on until three rounds are over on every program.
    bool DreiRundenGespielt() {
        return Solange([&] {
            for (int k = 0; k < 4; ++k)
                if (Tisch(k).Runde < 4) return true;
            return false;
        });
    }
    bool AlleGeladen() {
        for (int k = 0; k < 4; ++k)
            if (Tisch(k).StatusBox != "Ein früheres Spiel wurde geladen.") return false;
        return true;
    }
    bool Solange(const std::function<bool()>& weiter, long schritte = 20'000'000) {
        for (long i = 0; i < schritte; ++i) {
            if (!weiter()) return true;
            Schritt();
        }
        return !weiter();
    }
    // A text word of the organiser's online client (command 249), as its local link hands it over.
    void Wort(const std::string& text) { OnlineWort(0, text); }
    bool AlleZuEnde() { return MatchZuEnde(0) && MatchZuEnde(1) && MatchZuEnde(2) && MatchZuEnde(3); }
    // The same totals on every program, each seen from its own seat: team of position 1 first.
    void GleicheStaende() {
        for (int k = 1; k < 4; ++k) {
            const bool gleichesTeam = Link(k).SitzPosition[1] % 2 == 1;
            EXPECT_EQ(Tisch(k).MatchStand[1], Tisch(0).MatchStand[gleichesTeam ? 1 : 2]) << k;
            EXPECT_EQ(Tisch(k).MatchStand[2], Tisch(0).MatchStand[gleichesTeam ? 2 : 1]) << k;
            EXPECT_EQ(Tisch(k).Runde, Tisch(0).Runde) << k;
        }
    }
    // From the same totals on every program, the match is played to its end on all four, where
    // they hold the same totals again.
    void ZuEndeSpielen() {
        GleicheStaende();
        ASSERT_TRUE(Solange([&] { return !AlleZuEnde(); }))
            << "rounds " << Tisch(0).Runde << " " << Tisch(1).Runde << " " << Tisch(2).Runde << " "
            << Tisch(3).Runde;
        GleicheStaende();
    }
};

TEST_F(GanzprogrammNetzSpielWieder, ABrokenOffGameIsLoadedWhenTheTableMeetsAgainAndPlayedToTheEnd) {
    Verbinden();
    for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Autoplay1");
    SchieberStarten();
    const int ersteNummer = Tisch(0).NetzSpielNummer;
    for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();
    // Round 3 is over on every program: the table breaks off.
    ASSERT_TRUE(DreiRundenGespielt());
    const std::string code = Spieler[0].P->Form->Ablaufcode.SpielCode;
    ASSERT_FALSE(code.empty());
    const auto stand = Tisch(0).MatchStand;

    // The same table meets again and the organiser chooses a Schieber: the unfinished game is
    // offered and loaded on every program.
    SchieberStarten();
    ASSERT_TRUE(Bis([&] { return AlleGeladen(); }));
    EXPECT_NE(Tisch(0).NetzSpielNummer, ersteNummer);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Spieler[k].P->Form->Ablaufcode.SpielCode, code) << k;
        EXPECT_EQ(Tisch(k).Runde, 4) << k;
    }
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(Tisch(0).MatchStand[s], stand[s]) << s;
    ASSERT_NO_FATAL_FAILURE(ZuEndeSpielen());
    // The finished log names the end, so it is not offered again.
    EXPECT_EQ(Spieler[0].P->Form->Ablaufcode.Wert("SpielBeendet"), "1");
}

// The table meets again in another seat order (the organiser changes two players' places in "Wer
// sitzt wo?"): the loaded game sets each person out again where the log has them ("Sitz1".."Sitz4",
// each program turning the names to its own seat), so the teams and the points stay with the
// people; the match ends alike on every program.
TEST_F(GanzprogrammNetzSpielWieder, AResumedGameSetsThePeopleOutWhereTheLogHasThemInWhateverOrderTheyMeet) {
    const std::array<std::string, 4> namen = {"Anna", "Beat", "Carla", "Dario"};
    // Each player has typed his name into the start panel's box.
    for (int k = 0; k < 4; ++k) {
        const std::string& name = namen[static_cast<std::size_t>(k)];
        Spieler[k].P->StartPanel->Fenster->NamenBox()->setEditText(QString::fromStdString(name));
        Spieler[k].P->Form->Sitz1Name = name;
    }
    Verbinden();
    // The names reach every program at the table (as a changed name box sends them).
    for (int k = 0; k < 4; ++k) Netz(k).SendeSpielerName(namen[static_cast<std::size_t>(k)]);
    ASSERT_TRUE(Bis([&] {
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 4; ++j)
                if (common::AnsiZuUtf8(Link(k).SitzNamen[Link(j).EigenerSitz]) !=
                    namen[static_cast<std::size_t>(j)])
                    return false;
        return true;
    }));
    for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Autoplay1");
    SchieberStarten();
    for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();
    ASSERT_TRUE(DreiRundenGespielt());
    // The person at each position of each program, as the game was played.
    std::array<std::array<std::string, 5>, 4> wo{};
    for (int k = 0; k < 4; ++k)
        for (int p = 1; p <= 4; ++p) {
            wo[k][p] = common::AnsiZuUtf8(Link(k).SitzNamen[Link(k).PositionSitz[p]]);
            EXPECT_EQ(Tisch(k).Name(p), wo[k][p]) << k << " position " << p;
        }
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(Spieler[0].P->Form->Ablaufcode.Wert("Sitz" + std::to_string(p)), wo[0][p]) << p;
    const auto stand = Tisch(0).MatchStand;

    auto dialoge = std::make_shared<platform::ScriptedDialogs>();
    dialoge->answer = [](QDialog& d) {
        if (auto* w = dynamic_cast<duzo::table::Tserverwaehlt*>(&d))
            w->SchildAufSchild(w->Schilder[2], w->Schilder[3]);
        d.accept();
    };
    platform::setDialogHandler(dialoge);
    SchieberStarten();
    ASSERT_TRUE(Bis([&] { return AlleGeladen(); }));
    ASSERT_GE(dialoge->shown, 1);
    for (int k = 0; k < 4; ++k)
        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(common::AnsiZuUtf8(Link(k).SitzNamen[Link(k).PositionSitz[p]]), wo[k][p])
                << k << " position " << p;
            EXPECT_EQ(Tisch(k).Name(p), wo[k][p]) << k << " position " << p;
        }
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(Tisch(0).MatchStand[s], stand[s]) << s;
    ASSERT_NO_FATAL_FAILURE(ZuEndeSpielen());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Netz(k).NetzSpiel().Abgewiesen, 0) << k;
}

// The online client plays its tournament games on autoplay: when it starts a tournament game
// whose unfinished game of the same players is in the organiser's folder, that game is loaded at
// once in place of a new one, the organiser confirming it.
TEST_F(GanzprogrammNetzSpielWieder, ATournamentStartOnAutoplayLoadsTheSamePlayersUnfinishedGame) {
    auto boxen = std::make_shared<platform::ScriptedMessageBoxes>();
    platform::setMessageBoxHandler(boxen);
    Verbinden();
    for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Autoplay1");
    Wort("AUTOSPIEL&1");
    // Tournament game 28 (the tournament Schieber): nothing unfinished yet, a new game starts.
    Wort("VSERVER TURNIERSPIEL&28");
    ASSERT_TRUE(Bis([&] { return AlleGestartet(); }));
    for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();
    ASSERT_TRUE(DreiRundenGespielt());
    const std::string code = Spieler[0].P->Form->Ablaufcode.SpielCode;
    ASSERT_FALSE(code.empty());
    const auto stand = Tisch(0).MatchStand;

    // The table breaks off: the organiser starts a free game instead (ending the running one, not
    // loading the tournament game).
    boxen->answers = {true, false};
    SchieberStarten();
    ASSERT_NE(Spieler[0].P->Form->Ablaufcode.SpielCode, code);
    boxen->shown.clear();
    boxen->answers.clear();

    // The online client starts game 28 again: the organiser is asked, and the broken-off game is
    // loaded before any new game is set up.
    const int nummer = Tisch(0).NetzSpielNummer;
    Wort("VSERVER TURNIERSPIEL&28");
    const std::string frage =
        "Dein Duzo hat ein nicht fertig gespieltes Spiel gefunden.\r\nSoll das Spiel geladen werden?";
    EXPECT_TRUE(std::any_of(boxen->shown.begin(), boxen->shown.end(),
                            [&](const auto& b) { return b.text == frage; }));
    EXPECT_EQ(Spieler[0].P->Form->Ablaufcode.SpielCode, code);
    EXPECT_NE(Tisch(0).NetzSpielNummer, nummer);
    ASSERT_TRUE(Bis([&] { return AlleGeladen(); }));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Spieler[k].P->Form->Ablaufcode.SpielCode, code) << k;
        EXPECT_EQ(Tisch(k).Runde, 4) << k;
        EXPECT_EQ(Tisch(k).TurnierSpielNummer, 28) << k;
    }
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(Tisch(0).MatchStand[s], stand[s]) << s;
    GleicheStaende();
}

// The round after the break is dealt from the log on every program (it stopped there without a
// deal before).
TEST_F(GanzprogrammNetzSpielWieder, ABrokenOffDifferenzlerResumesWithItsTableOfAnnouncementsAndPoints) {
    Verbinden();
    for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Autoplay1");
    SchieberStarten("Differenzler1");
    for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();
    ASSERT_TRUE(DreiRundenGespielt());
    const auto stand = Tisch(0).MatchStand;
    const auto tabelle = Tisch(0).Wertung.Differenzler.Tabelle;
    ASSERT_NE(stand[1] + stand[2] + stand[3] + stand[4], 0);

    // The same table meets again and the organiser chooses the Differenzler: the game goes on.
    SchieberStarten("Differenzler1");
    ASSERT_TRUE(Bis([&] { return AlleGeladen(); }));
    // Every program holds the rounds played at the seats where they were played.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Tisch(k).Modus, Differenzler) << k;
        EXPECT_EQ(Tisch(k).Runde, 4) << k;
        for (int sitz = 1; sitz <= 4; ++sitz) {
            const int p = Link(k).SitzPosition[sitz], o = Link(0).SitzPosition[sitz];
            EXPECT_EQ(Tisch(k).MatchStand[p], stand[o]) << k << " seat " << sitz;
            for (int r = 1; r <= 3; ++r) {
                const auto& a = Tisch(k).Wertung.Differenzler.Tabelle[r][p];
                const auto& b = tabelle[r][o];
                EXPECT_TRUE(a.Ansage == b.Ansage && a.Punkte == b.Punkte && a.Differenz == b.Differenz)
                    << k << " seat " << sitz << " round " << r;
            }
        }
    }
    ASSERT_TRUE(Solange([&] { return !AlleZuEnde(); }))
        << "rounds " << Tisch(0).Runde << " " << Tisch(1).Runde << " " << Tisch(2).Runde << " "
        << Tisch(3).Runde;
    // The totals count the rounds before the break too: the sum of the whole table's differences.
    for (int k = 0; k < 4; ++k)
        for (int sitz = 1; sitz <= 4; ++sitz) {
            const int p = Link(k).SitzPosition[sitz];
            std::int32_t summe = 0;
            for (int r = 1; r <= Tisch(k).Runde; ++r)
                summe += Tisch(k).Wertung.Differenzler.Tabelle[r][p].Differenz;
            EXPECT_EQ(Tisch(k).MatchStand[p], summe) << k << " seat " << sitz;
            EXPECT_EQ(Tisch(k).MatchStand[p], Tisch(0).MatchStand[Link(0).SitzPosition[sitz]]) << k;
        }
    EXPECT_EQ(Spieler[0].P->Form->Ablaufcode.Wert("SpielBeendet"), "1");
}

// A Coiffeur goes on with the score tables of the rounds before the break, each team's row on the
// team it plays for on every program; the tables stay the same on all four to the end.
TEST_F(GanzprogrammNetzSpielWieder, ABrokenOffCoiffeurResumesWithItsScoreTablesOnEveryProgram) {
    Verbinden();
    for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Autoplay1");
    SchieberStarten("Coiffeurjass1");
    for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();
    ASSERT_TRUE(DreiRundenGespielt());
    const auto tabelle = Tisch(0).Schieber().CoiffeurjassPunkte;
    ASSERT_EQ(duzo::CoiffeurjassGefuellt(tabelle), 3);
    // The same rows seen from program k: the organiser's row of each seat's team.
    auto gleicheTabellen = [&](const duzo::TCoiffeurjassPunkte& organisator, const char* wann) {
        for (int k = 0; k < 4; ++k)
            for (int sitz = 1; sitz <= 2; ++sitz) {
                const int p = Link(k).SitzPosition[sitz], o = Link(0).SitzPosition[sitz];
                for (int z = 1; z <= duzo::kCoiffeurjassZeilen; ++z)
                    EXPECT_EQ(Tisch(k).Schieber().CoiffeurjassPunkte[duzo::TeamVonSpieler(p)][z],
                              organisator[duzo::TeamVonSpieler(o)][z])
                        << wann << " program " << k << " seat " << sitz << " row " << z;
            }
    };

    // The same table meets again and the organiser chooses the Coiffeur: the game goes on.
    SchieberStarten("Coiffeurjass1");
    ASSERT_TRUE(Bis([&] { return AlleGeladen(); }));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Tisch(k).Regeln.CoiffeurArt, duzo::Coiff2) << k;
        EXPECT_EQ(Tisch(k).Runde, 4) << k;
    }
    gleicheTabellen(tabelle, "loaded");
    GleicheStaende();
    ASSERT_TRUE(Solange([&] { return !AlleZuEnde(); }))
        << "rounds " << Tisch(0).Runde << " " << Tisch(1).Runde << " " << Tisch(2).Runde << " "
        << Tisch(3).Runde;
    const auto ende = Tisch(0).Schieber().CoiffeurjassPunkte;
    // The rows played before the break kept their points.
    for (int team = 1; team <= 2; ++team)
        for (int z = 1; z <= duzo::kCoiffeurjassZeilen; ++z)
            if (tabelle[team][z] != -1) {
                EXPECT_EQ(ende[team][z], tabelle[team][z]) << team << " row " << z;
            }
    gleicheTabellen(ende, "end");
    GleicheStaende();
    EXPECT_EQ(Spieler[0].P->Form->Ablaufcode.Wert("SpielBeendet"), "1");
}

TEST_F(GanzprogrammNetzSpielWieder, ACardThatComesFirstAsAFastCopyIsPlayedFromIt) {
    Verbinden();
    for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Autoplay1");
    SchieberStarten();
    for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();
    ASSERT_TRUE(Solange([&] { return Tisch(0).Runde < 1 || Tisch(0).Spiel.KartenGespielt < 6; }));
    // The third client's line holds everything back for a long while.
    Proxy->Verzoegerung = [](int verbindung) { return verbindung == 2 ? 100000 : 0; };
    const int von = Link(1).EigenerSitz;
    const std::string marke = std::to_string(von) + ":20:";
    auto karten = [&] {
        std::vector<std::string> v;
        for (const auto& m : Netz(0).TischNetz().Zugestellt)
            if (m.rfind(marke, 0) == 0) v.push_back(m.substr(marke.size()));
        return v;
    };
    // The next card of that seat the organiser receives (the list keeps the last messages only).
    const std::string vorher = karten().empty() ? std::string() : karten().back();
    ASSERT_TRUE(Solange([&] { return karten().empty() || karten().back() == vorher; }));
    const std::string arg = karten().back();
    const int stich = arg[1] - '0';
    const int p = Link(3).SitzPosition[von];
    ASSERT_EQ(Netz(3).NetzSpiel().Karte(p, stich, Tisch(3).Runde), 0);
    // The online clients carry the first client's card straight to the third.
    const std::string kopie = "fast3&" + Link(3).SitzNamen[von] + "&" +
                              Link(3).SitzNamen[Link(3).EigenerSitz] + "&" +
                              Spieler[3].P->Form->OnlineTisch().OnlineSpielKennung + "&" +
                              duzo::network::MeldungCodieren(duzo::network::MeldungBauen(
                                  static_cast<std::uint8_t>(von), duzo::network::MeldungKarte, arg));
    Spieler[3].P->Form->OnlineBefehlAusfuehren(249, {"fast3"}, common::AnsiZuUtf8(kopie));
    EXPECT_EQ(Netz(3).NetzSpiel().Karte(p, stich, Tisch(3).Runde), std::stoi(arg.substr(arg.find('X') + 1)));
    // The line's own copy comes later and changes nothing.
    Proxy->Verzoegerung = [](int) { return 0; };
    ASSERT_TRUE(Solange([&] { return !AlleZuEnde(); }))
        << "rounds " << Tisch(0).Runde << " " << Tisch(1).Runde << " " << Tisch(2).Runde << " "
        << Tisch(3).Runde;
    GleicheStaende();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Netz(k).NetzSpiel().Abgewiesen, 0) << k;
}

TEST_F(GanzprogrammNetzSpielWieder, ALineCutInRoundTwoIsRebuiltThroughTheOnlineClientsAndPlayedToTheEnd) {
    MitOnlineClientsStarten();
    OnlineWiederaufbau = true;
    Verbinden();
    for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Autoplay1");
    SchieberStarten();
    for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();
    ASSERT_TRUE(Solange([&] { return Tisch(0).Runde < 2 || Tisch(0).Spiel.KartenGespielt < 10; }));
    // The second client's line breaks; what it held is lost.
    Proxy->Trennen(1);
    ASSERT_TRUE(Solange([&] { return Wiederaufbauten == 0; })) << "no search for the organiser";
    ASSERT_TRUE(Solange([&] { return !AlleZuEnde(); }))
        << "rounds " << Tisch(0).Runde << " " << Tisch(1).Runde << " " << Tisch(2).Runde << " "
        << Tisch(3).Runde << " states " << StatusName(Tisch(0).TischStatus) << " "
        << StatusName(Tisch(1).TischStatus) << " " << StatusName(Tisch(2).TischStatus) << " "
        << StatusName(Tisch(3).TischStatus);
    GleicheStaende();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Netz(k).NetzSpiel().Abgewiesen, 0) << k;
}

}  // namespace
