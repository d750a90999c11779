// Files between two players: codes, chunks, the chunk map and the filing, with everything a peer
// sends checked before it touches a path.
#include "kvonline/peer/dateitausch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "common/ansitext.h"
#include "common/md5.h"
#include "common/meininifile.h"
#include "tests/kvonline/peer/dateitauschversand_double.h"
#include "tests/kvonline/peer/netzdienste_double.h"

using namespace kvonline::peer;
namespace fs = std::filesystem;

namespace {

std::string Lesen(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), {}};
}
void Schreiben(const std::string& pfad, const std::string& text) {
    std::ofstream(pfad, std::ios::binary) << text;
}

// A sender and a receiver, each with its own data folder.
class DateiTausch : public ::testing::Test {
  protected:
    void SetUp() override {
        Sender.VerzeichnisseErzeugen();
        Empfaenger.VerzeichnisseErzeugen();
        std::mt19937 z(7);
        Inhalt.resize(3 * 8192 + 100);
        for (auto& c : Inhalt) c = static_cast<char>(z());
        Schreiben(S.Ordner + "bild.png", Inhalt);
        Code = Sender.ZumSendenBereitstellen(S.Ordner + "bild.png");
    }
    // The chunk's "PCK" answer without its word.
    std::string Stueck(int n) {
        const std::string a = Sender.ChunkAnfrage(std::to_string(n) + "&" + Code);
        EXPECT_EQ(a.rfind("PCK&", 0), 0u) << a.substr(0, 60);
        return a.substr(4);
    }
    TNetzDiensteDouble S, E;
    TTauschRaum Raum;
    TDateiTauschVersandDouble SV{Raum, "Anna"}, EV{Raum, "Dora"};
    TDateiTausch Sender{S, SV}, Empfaenger{E, EV};
    std::string Inhalt, Code;
};

}  // namespace

TEST(DateiCode, OnlyHexDigitsAndASizeMakeACode) {
    const std::pair<const char*, bool> faelle[] = {
        {"0123456789ABCDEF0123456789ABCDEF1000", true},
        {"0123456789ABCDEF0123456789ABCDEF0", false},
        {"0123456789abcdef0123456789ABCDEF1000", false},
        {"0123456789ABCDEF0123456789ABCDEF", false},
        {"../3456789ABCDEF0123456789ABCDEF1000", false},
        {"0123456789ABCDEF0123456789ABCDEF1/../x", false},
        {"0123456789ABCDEF0123456789ABCDEF99999999999999999999", false}};
    for (const auto& [code, gut] : faelle) EXPECT_EQ(IstDateiCode(code), gut) << code;
    EXPECT_EQ(LetzterChunk(8192), 0);
    EXPECT_EQ(LetzterChunk(8193), 1);
}

TEST(DateiCode, UnsafeTypesAndCleanNames) {
    for (const char* n :
         {"setup.exe", "x.Sh", "a.desktop", "Tool.AppImage", "lib.jar", "s.py", "LNK", "r.vbs"})
        EXPECT_TRUE(IstUnsichererDateityp(n)) << n;
    for (const char* n : {"bild.png", "brief.txt", "exe.txt", "noten.pdf"})
        EXPECT_FALSE(IstUnsichererDateityp(n)) << n;
    const std::pair<const char*, const char*> namen[] = {
        {"../../etc/passwd", "passwd"}, {"C:\\Windows\\x.txt", "x.txt"}, {"..", "Datei"}, {"a/..", "Datei"},
        {"-rf.txt", "rf.txt"},          {"ok\n.txt", "ok.txt"}};
    for (const auto& [roh, sauber] : namen) EXPECT_EQ(SaubererDateiname(roh), sauber) << roh;
    const std::pair<const char*, const char*> sender[] = {
        {"Anna", "Anna"}, {"..\\x", "x"}, {"..", "A"}, {"a/b", "ab"}, {"Hans Peter", "Hans Peter"}};
    for (const auto& [roh, ordner] : sender) EXPECT_EQ(SenderOrdnerName(roh), ordner) << roh;
}

TEST_F(DateiTausch, AFileArrivesWholeInAnyOrderAndLandsInItsSendersFolder) {
    ASSERT_TRUE(IstDateiCode(Code));
    EXPECT_EQ(Code, common::MD5VonDatei(S.Ordner + "bild.png") + std::to_string(Inhalt.size()));
    Empfaenger.JobHinzufuegen("Anna", Code);
    // Chunk 2 first: the map holds two 0 bytes and a 1.
    EXPECT_EQ(Empfaenger.DatenKommenAn("Anna", Stueck(2), "bild.png"), "");
    EXPECT_EQ(Lesen(E.Ordner + "p2p/dat/R" + Code + ".dat"), "001");
    // Each chunk changes its byte of that very file; the file is not written anew.
    std::ifstream karte(E.Ordner + "p2p/dat/R" + Code + ".dat", std::ios::binary);
    EXPECT_EQ(Empfaenger.DatenKommenAn("Anna", Stueck(0), "bild.png"), "");
    EXPECT_EQ(Empfaenger.DatenKommenAn("Anna", Stueck(3), "bild.png"), "");
    EXPECT_FALSE(Empfaenger.DateiKomplett(Code));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(karte), {}), "1011");
    const std::string ziel = Empfaenger.DatenKommenAn("Anna", Stueck(1), "bild.png");
    EXPECT_EQ(ziel, E.Ordner + "p2p/rec/GesendetVon/Anna/bild.png");
    EXPECT_EQ(Lesen(ziel), Inhalt);
    // The receiver now serves it as a mirror.
    EXPECT_EQ(Empfaenger.ChunkAnfrage("3&" + Code).substr(0, 4), "PCK&");
}

TEST_F(DateiTausch, WhatAPeerSendsIsCheckedBeforeItTouchesAPath) {
    // No job, no data.
    EXPECT_EQ(Empfaenger.DatenKommenAn("Anna", Stueck(3), "bild.png"), "");
    EXPECT_FALSE(fs::exists(E.Ordner + "p2p/dat/" + Code + ".dat"));
    Empfaenger.JobHinzufuegen("Anna", Code);
    // A chunk of the wrong size, an index beyond the file, a forged code.
    std::string kurz = Stueck(0);
    kurz.pop_back();
    const std::string md5 = Code.substr(0, 32), groesse = Code.substr(32);
    for (const std::string& falsch :
         {kurz, "4&" + md5 + "&" + groesse + "&x", "0&../" + md5.substr(3) + "&" + groesse + "&x"})
        EXPECT_EQ(Empfaenger.DatenKommenAn("Anna", falsch, "bild.png"), "");
    EXPECT_FALSE(fs::exists(E.Ordner + "p2p/dat/" + Code + ".dat"));
    // A request beyond the file, or for a file that has another size here.
    EXPECT_EQ(Sender.ChunkAnfrage("4&" + Code), "FNF&" + Code);
    const std::string andereGroesse = md5 + std::to_string(Inhalt.size() + 1);
    EXPECT_EQ(Sender.ChunkAnfrage("0&" + andereGroesse), "FNF&" + andereGroesse);
    EXPECT_EQ(Sender.ChunkAnfrage("0&../../werte.txt"), "");
    // Not now while playing on a slow line; never while the exchange is off.
    SV.Erlaubt = false;
    EXPECT_EQ(Sender.ChunkAnfrage("0&" + Code), "FWAIT&" + Code);
    Sender.Aktiv = false;
    EXPECT_EQ(Sender.ChunkAnfrage("0&" + Code), "NM&" + Code);
}

// A chunk is taken only as the answer of the source a request of the download went to: the same
// bytes from another player are dropped before they touch a file.
TEST_F(DateiTausch, AChunkIsTakenOnlyFromTheSourceItWasAskedOf) {
    Raum.Da = {"Anna", "Dora", "Egon"};
    Raum.Spieler = {{"Anna", &Sender}, {"Dora", &Empfaenger}};
    Empfaenger.JobHinzufuegen("Anna", Code);
    const std::string daten = E.Ordner + "p2p/dat/" + Code + ".dat";
    // Routed texts carry the bytes as Windows-1252 characters.
    Empfaenger.WortVerarbeiten("Egon", "PCK", common::AnsiZuUtf8(Stueck(0)));
    EXPECT_FALSE(fs::exists(daten));
    // Dora asks Anna; while Anna's answers are on their way Egon sends his own chunk 0.
    Empfaenger.DateiHolen(Code);
    ASSERT_EQ(Raum.Zustellen(1), 1);
    std::string falsch = Stueck(0);
    falsch.back() ^= 1;
    Empfaenger.WortVerarbeiten("Egon", "PCK", common::AnsiZuUtf8(falsch));
    EXPECT_FALSE(fs::exists(daten));
    Raum.Zustellen();
    ASSERT_EQ(Empfaenger.Abgelegt.size(), 1u);
    EXPECT_EQ(Lesen(Empfaenger.Abgelegt[0]), Inhalt);
}

TEST_F(DateiTausch, FilingCleansNamesAvoidsClashesLinksAndExecuteBits) {
    const std::string daten = E.Ordner + "daten.bin";
    Schreiben(daten, Inhalt);
    fs::permissions(daten, fs::perms::owner_all);
    const std::string code = Empfaenger.DateiCode(daten);
    // A hostile sender and file name stay inside the received-files folder.
    const std::string ziel = Empfaenger.Ablegen("..\\x", daten, code, "../../werte.txt");
    EXPECT_EQ(ziel, E.Ordner + "p2p/rec/GesendetVon/x/werte.txt");
    EXPECT_EQ((fs::status(ziel).permissions() &
               (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)),
              fs::perms::none);
    // The same content is kept once; other content with the same name gets "[1]".
    EXPECT_EQ(Empfaenger.Ablegen("..\\x", daten, code, "werte.txt"), ziel);
    Schreiben(daten, "anders");
    EXPECT_EQ(Empfaenger.Ablegen("x", daten, Empfaenger.DateiCode(daten), "werte.txt"),
              E.Ordner + "p2p/rec/GesendetVon/x/werte[1].txt");
    // Unsafe types are not filed.
    EXPECT_EQ(Empfaenger.Ablegen("x", daten, Empfaenger.DateiCode(daten), "run.sh"), "");
    // A sender folder that is a link elsewhere is not followed.
    fs::create_directories(E.Ordner + "anderswo");
    fs::create_directory_symlink(E.Ordner + "anderswo", E.Ordner + "p2p/rec/GesendetVon/Bob");
    EXPECT_EQ(Empfaenger.Ablegen("Bob", daten, Empfaenger.DateiCode(daten), "a.txt"), "");
    EXPECT_TRUE(fs::is_empty(E.Ordner + "anderswo"));
    // An executable file is not offered while unsafe files are refused.
    Schreiben(S.Ordner + "werkzeug", "#!/bin/sh\n");
    fs::permissions(S.Ordner + "werkzeug", fs::perms::owner_all);
    EXPECT_EQ(Sender.ZumSendenBereitstellen(S.Ordner + "werkzeug"), "");
}

TEST(QuellenFolge, TheBudgetOfOneBatchFollowsTheAnswerTimes) {
    // Best source 100 ms, second 700 ms: b, b, b, b, c, b, c.
    EXPECT_EQ(QuellenFolge(100, 700), (std::vector<int>{0, 0, 0, 0, 1, 0, 1}));
    // One source of 100 ms: five requests (300, 500, 700, 900, then 1100 stops).
    EXPECT_EQ(QuellenFolge(100, -1), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(QuellenFolge(2000, -1), (std::vector<int>{0}));
}

// A room of four: Anna offers a 3 MB file that Beat and Cla hold as well; Dora pulls it from all
// three, and Anna leaves half-way.
TEST(DateiTauschRaum, AFileArrivesWholeFromTheSenderAndTwoMirrorsAlsoWhenTheSenderLeaves) {
    TTestUhr uhr;
    TTauschRaum raum;
    const char* namen[] = {"Anna", "Beat", "Cla", "Dora"};
    std::vector<std::unique_ptr<TNetzDiensteDouble>> dienste;
    std::vector<std::unique_ptr<TDateiTauschVersandDouble>> versand;
    std::vector<std::unique_ptr<TDateiTausch>> tausch;
    for (const char* n : namen) {
        dienste.push_back(std::make_unique<TNetzDiensteDouble>());
        versand.push_back(std::make_unique<TDateiTauschVersandDouble>(raum, n));
        tausch.push_back(std::make_unique<TDateiTausch>(*dienste.back(), *versand.back()));
        tausch.back()->VerzeichnisseErzeugen();
        raum.Spieler[n] = tausch.back().get();
        raum.Da.insert(n);
    }
    std::string inhalt(3 * 1024 * 1024 + 1234, '\0');
    std::mt19937 z(11);
    for (auto& c : inhalt) c = static_cast<char>(z());
    std::string code;
    for (int i = 0; i < 3; ++i) {
        Schreiben(dienste[i]->Ordner + "lied.mp3", inhalt);
        code = tausch[i]->ZumSendenBereitstellen(dienste[i]->Ordner + "lied.mp3");
    }
    // Anna offers the file; Dora is asked and accepts.
    TDateiTausch& dora = *tausch[3];
    ASSERT_TRUE(tausch[0]->AngebotSenden("Dora", dienste[0]->Ordner + "lied.mp3", "Hoer mal"));
    raum.Zustellen(1);
    ASSERT_EQ(versand[3]->Gefragt, std::vector<std::string>{"Anna: lied.mp3, 3.0MB"});
    // Each answer brings the next requests; Anna leaves with requests of hers still open.
    raum.Zustellen(300);
    ASSERT_TRUE(dora.Abgelegt.empty());
    raum.Da.erase("Anna");
    for (int runde = 0; runde < 10 && dora.Abgelegt.empty(); ++runde) {
        raum.Zustellen();
        // The check for silent downloads: after 10 s the lost requests are asked for again.
        uhr.Ms += 11000;
        dora.DateiHolen(code);
    }
    ASSERT_EQ(dora.Abgelegt.size(), 1u);
    EXPECT_EQ(dora.Abgelegt[0], dienste[3]->Ordner + "p2p/rec/GesendetVon/Anna/lied.mp3");
    EXPECT_EQ(Lesen(dora.Abgelegt[0]), inhalt);
    EXPECT_EQ(common::MD5VonDatei(dora.Abgelegt[0]), code.substr(0, 32));
    for (const char* quelle : {"Anna", "Beat", "Cla"}) EXPECT_GT(raum.GesendeteStuecke[quelle], 0) << quelle;
    EXPECT_FALSE(dora.JobDa(code));
}

// Dora's exchange in a room of stand-ins.
class DateiTauschBeiDora : public ::testing::Test {
  protected:
    void SetUp() override { dora.VerzeichnisseErzeugen(); }
    TTauschRaum raum;
    TNetzDiensteDouble d;
    TDateiTauschVersandDouble v{raum, "Dora"};
    TDateiTausch dora{d, v};
};

TEST_F(DateiTauschBeiDora, AnUnsafeOfferIsRefusedAndAForgedOneIgnored) {
    raum.Spieler["Dora"] = &dora;
    raum.Da = {"Dora", "Egon"};
    const std::string code = std::string(32, 'A') + "100";
    auto angebot = [&](const std::string& name, const std::string& groesse) {
        return LaengenFeld("") + code + "&" + LaengenFeld(name) + LaengenFeld(groesse) + LaengenFeld("") +
               LaengenFeld("");
    };
    dora.WortVerarbeiten("Egon", "WDD", angebot("setup.exe", "100"));
    ASSERT_EQ(raum.Warteschlange.size(), 1u);
    EXPECT_EQ(std::get<2>(raum.Warteschlange.front()), "KUD");
    // A size other than the code's, a broken length field, a sender that would break the offer file.
    dora.WortVerarbeiten("Egon", "WDD", angebot("brief.txt", "101"));
    dora.WortVerarbeiten("Egon", "WDD", "99&" + code);
    dora.WortVerarbeiten("Eg]on", "WDD", angebot("brief.txt", "100"));
    EXPECT_TRUE(v.Gefragt.empty());
    EXPECT_FALSE(std::filesystem::exists(d.Ordner + "p2p/dat/J" + code + ".txt"));
    // Declined: asked once, no job.
    v.Annehmen = false;
    dora.WortVerarbeiten("Egon", "WDD", angebot("brief.txt", "100"));
    EXPECT_EQ(v.Gefragt, std::vector<std::string>{"Egon: brief.txt, 100Bytes"});
    EXPECT_FALSE(dora.JobDa(code));
    EXPECT_FALSE(dora.DownloadDateiListe());
}

TEST(GroessenText, SizesAsTheUserReadsThem) {
    const std::pair<std::int64_t, const char*> faelle[] = {
        {1024, "1024Bytes"}, {1536, "1.5KB"}, {3 * 1048576 + 100 * 1024, "3.0MB"}, {1048576, "1024.0KB"}};
    for (const auto& [n, text] : faelle) EXPECT_EQ(GroessenText(n), text) << n;
}

// Jobs at log-in: a job without its offer goes, one older than 30 days of a player whose exchange
// is on is given up, one of a player whose exchange is off waits untouched.
TEST_F(DateiTauschBeiDora, JobsAreReloadedAndGivenUpAfterThirtyDays) {
    raum.Da = {"Dora", "Egon", "Fritz"};
    v.Zustand = {{"Egon", 1}, {"Fritz", 0}};
    const int heute = static_cast<int>(d.ServerZeitGMT());
    struct TFall {
        char Ziffer;
        const char* Spieler;
        int Alter;
        bool Angebot, Bleibt, Geladen;
    };
    const TFall faelle[] = {{'1', "Egon", 31, true, false, false},
                            {'2', "Egon", 30, true, true, true},
                            {'3', "Egon", 0, false, false, false},
                            {'4', "Fritz", 90, true, true, false}};
    for (const auto& f : faelle) {
        const std::string code = std::string(32, f.Ziffer) + "100";
        dora.JobHinzufuegen(f.Spieler, code);
        common::TMeinIniFile jobs(d.Ordner + "p2pjobs.txt");
        jobs.WriteInteger(code, "d", heute - f.Alter);
        jobs.UpdateFile();
        if (f.Angebot)
            Schreiben(d.Ordner + "p2p/dat/J" + code + ".txt", "[" + std::string(f.Spieler) + "]\n");
    }
    dora.JobsLaden();
    for (const auto& f : faelle) {
        const std::string code = std::string(32, f.Ziffer) + "100";
        EXPECT_EQ(dora.JobDa(code), f.Bleibt) << f.Ziffer;
        EXPECT_EQ(dora.Jobs.count(code) > 0, f.Geladen) << f.Ziffer;
    }
}

// The mirrors of a big file are the players who answered Dora's own query: the query goes out
// also for a job taken up again at log-in, an answer nobody asked for names no mirror, and a code
// whose last mirror dropped out is searched anew.
TEST_F(DateiTauschBeiDora, MirrorsComeOnlyFromItsOwnQueryAlsoForAReloadedJob) {
    raum.Spieler["Dora"] = &dora;
    raum.Da = {"Dora", "Egon", "Beat", "Mallory"};
    const std::string code = std::string(32, 'A') + "2097152", fremd = std::string(32, 'B') + "2097152";
    dora.JobHinzufuegen("Egon", code);
    Schreiben(d.Ordner + "p2p/dat/J" + code + ".txt", "[Egon]\n");
    const auto anfragen = [&] {
        std::vector<std::string> an;
        for (const auto& [von, zu, text] : raum.Warteschlange)
            if (text == "PM&" + code) an.push_back(zu);
        raum.Warteschlange.clear();
        return an;
    };
    dora.Downloaden(true);
    EXPECT_EQ(anfragen(), (std::vector<std::string>{"Beat", "Mallory"}));
    dora.WortVerarbeiten("Mallory", "PM1", fremd);
    dora.WortVerarbeiten("Beat", "PM1", code);
    EXPECT_FALSE(dora.Mirrors.count(fremd));
    EXPECT_EQ(dora.Mirrors[code], std::vector<std::string>{"Beat"});
    dora.WortVerarbeiten("Beat", "FNF", code);
    EXPECT_FALSE(dora.Mirrors.count(code));
    dora.DateiHolen(code);
    EXPECT_EQ(anfragen(), (std::vector<std::string>{"Beat", "Mallory"}));
}

TEST_F(DateiTauschBeiDora, TheOptionDBlocksAPlayersOffersAndTheTrustedSenderIsNotAsked) {
    raum.Spieler["Dora"] = &dora;
    raum.Da = {"Dora", "Egon"};
    const auto angebot = [](const std::string& pers, char ziffer) {
        return LaengenFeld(pers) + std::string(32, ziffer) + "100&" + LaengenFeld("brief.txt") +
               LaengenFeld("100") + LaengenFeld("") + LaengenFeld("");
    };
    v.Geblockt = {"P-EGON"};
    dora.WortVerarbeiten("Egon", "WDD", angebot("P-EGON", '1'));
    ASSERT_EQ(raum.Warteschlange.size(), 1u);
    EXPECT_EQ(std::get<2>(raum.Warteschlange.front()), "BKD");
    EXPECT_TRUE(v.Gefragt.empty());
    // The trusted sender passes the block and its offer is taken without a question.
    dora.VertrauterAbsender = "Egon";
    dora.WortVerarbeiten("Egon", "WDD", angebot("P-EGON", '2'));
    EXPECT_TRUE(v.Gefragt.empty());
    EXPECT_TRUE(dora.JobDa(std::string(32, '2') + "100"));
    // The refusals of a receiver reach the user as that player's words.
    dora.WortVerarbeiten("Egon", "KUD", "");
    EXPECT_EQ(v.Ablehnungen, std::vector<std::string>{"Egon:KUD"});
}

TEST(DateiZeit, TheTimesTravelAsWindowsFileTimesAndAreSetBack) {
    TNetzDiensteDouble d;
    Schreiben(d.Ordner + "a.txt", "a");
    Schreiben(d.Ordner + "b.txt", "b");
    // 2001-09-09 01:46:40 UTC: 1000000000 s after 1970.
    const std::uint64_t z = 1000000000ULL * 10000000ULL + 116444736000000000ULL;
    const std::string lo = std::to_string(z & 0xFFFFFFFFULL), hi = std::to_string(z >> 32);
    const std::string text = lo + "&" + hi + "&" + lo + "&" + hi + "&" + lo + "&" + hi;
    ASSERT_TRUE(DateiZeitSetzen(d.Ordner + "b.txt", text));
    EXPECT_EQ(DateiZeitText(d.Ordner + "b.txt"), text);
    EXPECT_NE(DateiZeitText(d.Ordner + "a.txt"), text);
    for (const char* falsch : {"", "1&2&3&4&5", "1&2&3&4&5&x", "1&2&3&4&5&99999999999"})
        EXPECT_FALSE(DateiZeitSetzen(d.Ordner + "b.txt", falsch)) << falsch;
}

// Filed files wait to be offered for opening, each once, with links among all and new files.
TEST_F(DateiTausch, ReceivedFilesAreOfferedForOpeningOnceEachAndLinked) {
    Schreiben(E.Ordner + "d1", "eins");
    Schreiben(E.Ordner + "d2", "zwei");
    const std::string a =
        Empfaenger.Ablegen("Anna", E.Ordner + "d1", Empfaenger.DateiCode(E.Ordner + "d1"), "x.txt");
    const std::string b =
        Empfaenger.Ablegen("Beat", E.Ordner + "d2", Empfaenger.DateiCode(E.Ordner + "d2"), "x.txt");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_TRUE(EV.DatKnopf);
    EXPECT_EQ(fs::read_symlink(E.Ordner + "p2p/rec/AlleDateien/x.txt"), a);
    EXPECT_EQ(fs::read_symlink(E.Ordner + "p2p/rec/AlleDateien/x[1].txt"), b);
    EXPECT_EQ(fs::read_symlink(E.Ordner + "p2p/rec/neu/Dateien von"), E.Ordner + "p2p/rec/GesendetVon");
    EXPECT_EQ(Empfaenger.ZumOeffnen(), 2);
    // Beat's file is deleted before it is offered: only Anna's is.
    fs::remove(b);
    std::string sender, pfad;
    int rest = -1;
    ASSERT_TRUE(Empfaenger.NaechsteZumOeffnen(sender, pfad, rest));
    EXPECT_EQ(sender + " " + pfad, "Anna " + a);
    EXPECT_EQ(rest, 1);
    EXPECT_FALSE(Empfaenger.NaechsteZumOeffnen(sender, pfad, rest));
    EXPECT_EQ(Empfaenger.ZumOeffnen(), 0);
    // The housekeeping drops the link whose file is gone.
    Empfaenger.AlleDateienLinksPruefen();
    EXPECT_TRUE(fs::is_symlink(E.Ordner + "p2p/rec/AlleDateien/x.txt"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(E.Ordner + "p2p/rec/AlleDateien/x[1].txt")));
}
