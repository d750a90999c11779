// The whole program and the service's web servers, played by a loopback server: a problem report
// the user agreed to, a refused one, the re-post queue of tournament results and the update
// download and the Schieber competition's reports, each reached as the program reaches it.

#include <sodium.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <fstream>
#include <sstream>

#include "duzo/shell/programmdatendienste.h"
#include "duzo/shell/programmupdatedienste.h"
#include "duzo/shell/techproblemform.h"
#include "duzo/shell/updateform.h"
#include "duzo/shell/updateuebergabe.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"
#include "tests/platform/webserver_testhilfe.h"

namespace {

// Plays the web servers on a loopback TTestWebServer and drives the running program against them.
// SetUp points the program's server settings at that loopback. A test then queues a command with
// BefehlPosten or calls a service directly, lets Schritt() work it off, and compares the requests
// the server logged with the files in the data folder and the message boxes shown. Answers in
// Boxen->answers and scripts registered with Setzen have to be in place before the step that uses
// them.
class GanzprogrammWeb : public TGanzesProgrammBasis {
  protected:
    void SetUp() override {
        TGanzesProgrammBasis::SetUp();
        // The base SetUp has to come first, because P and its form are dereferenced here.
        common::TMeinIniFile& o = *P->Form->OptionenIni;
        // The problem server's entry holds the complete script address, while the other three hold
        // just the server's base, to which paths such as "/updates/..." are added.
        o.WriteString("WebServer", "Problemserver", Server.Adresse() + "/cgi-bin/tech");
        o.WriteString("WebServer", "Resultatserver1", Server.Adresse());
        o.WriteString("WebServer", "Updateserver", Server.Adresse());
        o.WriteString("WebServer", "Wettbewerbsserver", Server.Adresse());
        // A recognisable password is planted in the options so that the upload test can search the
        // posted bodies for it.
        o.WriteString("Online", "Passwort", "Jass4711");
        Server.Setzen("/cgi-bin/tech", "OK");
    }
    std::vector<std::string> Hochgeladen() const {
        std::vector<std::string> n;
        // at() throws when an upload has no "name" field, so a malformed request fails the test
        // instead of yielding an empty name.
        for (const auto& a : Server.Anfragen("/cgi-bin/tech")) n.push_back(a.Felder.at("name"));
        return n;
    }
    bool Gefragt(const std::string& teil) const {
        // Searches the boxes shown since the test began, not just the last one, so a text from an
        // earlier step counts as well.
        for (const auto& b : Boxen->shown)
            if (b.text.find(teil) != std::string::npos) return true;
        return false;
    }
    TTestWebServer Server;
};

TEST_F(GanzprogrammWeb, AProblemReportTheUserAgreedToIsPostedWithoutPasswords) {
    // The table link asks for the data ("Daten einsenden?"), then the report asks for its yes.
    Boxen->answers = {true, true};
    P->Form->BefehlPosten(6, 2);
    for (int i = 0; i < 5; ++i) Schritt();
    const auto namen = Hochgeladen();
    // An ASSERT, because front() on an empty vector below would be undefined.
    ASSERT_FALSE(namen.empty());
    EXPECT_NE(namen.front().find("_status"), std::string::npos);
    // The options file may stand anywhere among the uploads, hence the search instead of a fixed
    // index.
    EXPECT_NE(std::find_if(namen.begin(), namen.end(),
                           [](const std::string& n) { return n.ends_with("_optionen.txt"); }),
              namen.end());
    // The bodies of all uploads are searched, not just the options file, since the password could
    // travel in another of the files too.
    for (const auto& a : Server.Anfragen("/cgi-bin/tech"))
        EXPECT_EQ(a.Text.find("Jass4711"), std::string::npos);
    EXPECT_TRUE(Da("jassstatus.txt"));
    EXPECT_EQ(P->Form->Tisch.StatusBox, "Alle TechInfos wurden an den Server übermittelt - Besten Dank!");
}

TEST_F(GanzprogrammWeb, ARefusedProblemReportNeverLeavesTheMachine) {
    // The first question gets a yes so that the report's own question is reached; the no belongs
    // to that second one.
    Boxen->answers = {true, false};
    P->Form->BefehlPosten(6, 2);
    for (int i = 0; i < 5; ++i) Schritt();
    // Proves that the question came up; without it the empty log below could also mean that the
    // command did nothing.
    EXPECT_TRUE(Gefragt("Sollen die technischen Informationen"));
    // Called without a path, Anfragen() covers the whole log, so a report sent to another address
    // would be noticed too.
    EXPECT_TRUE(Server.Anfragen().empty());
}

TEST_F(GanzprogrammWeb, QueuedTournamentResultsArePostedByTheResultCommand) {
    Server.Setzen("/cgi-bin/kvckvt/kvckvtres.exe", "OK");
    auto& daten = dynamic_cast<TProgrammDatenDienste&>(P->Form->Daten);
    // The number 1 names the queue: it comes back in the file nachposten1.txt and in the section
    // PServer1.
    daten.Posten().Nachposten(1, Server.Adresse() + "/cgi-bin/kvckvt/kvckvtres.exe", "task=resultat&tc=T1");
    P->Form->BefehlPosten(12, 1);
    Schritt();
    // Warten stands between the two steps so that the posting is through before the second Schritt
    // lets the program deal with the outcome.
    daten.Posten().Warten();
    Schritt();
    ASSERT_EQ(Server.Anfragen("/cgi-bin/kvckvt/kvckvtres.exe").size(), 1u);
    // The server took the last pair: the queue is gone and so is the server's section.
    EXPECT_FALSE(Da("nachposten1.txt"));
    EXPECT_FALSE(P->Form->OptionenIni->SectionExists("PServer1"));
}

TEST_F(GanzprogrammWeb, APairTheServerConfirmedIsKeptWhileLaterPairsWait) {
    const std::string url = Server.Adresse() + "/cgi-bin/kvckvt/kvckvtres.exe";
    Server.Setzen("/cgi-bin/kvckvt/kvckvtres.exe", "OK");
    auto& daten = dynamic_cast<TProgrammDatenDienste&>(P->Form->Daten);
    daten.Posten().Nachposten(1, url, "task=resultat&tc=T1");
    // No script is registered under this path, so the second pair stays unconfirmed. It has to be
    // queued after the good one, or the first pair would not be the confirmed one.
    daten.Posten().Nachposten(1, Server.Adresse() + "/nirgends", "task=resultat&tc=T2");
    P->Form->BefehlPosten(12, 1);
    Schritt();
    daten.Posten().Warten();
    Schritt();
    EXPECT_TRUE(Da("nachposten1.txt"));
    // The bookmark is the pair's body followed directly by its address, without a separator.
    EXPECT_EQ(P->Form->OptionenIni->ReadString("PServer1", "Zuletzt", ""), "task=resultat&tc=T1" + url);
}

TEST_F(GanzprogrammWeb, DownloadUpdateFetchesASignedPackageAndHandsItToTheInstaller) {
    // sodium_init gives 0 on the first call, 1 when the library is already initialised and -1 on
    // failure, so both 0 and 1 are accepted.
    ASSERT_GE(sodium_init(), 0);
    unsigned char oeffentlich[crypto_sign_PUBLICKEYBYTES], geheim[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(oeffentlich, geheim);
    // Two hex digits for each byte and the closing zero: a key of 32 bytes needs 65 characters.
    char hex[2 * crypto_sign_PUBLICKEYBYTES + 1];
    sodium_bin2hex(hex, sizeof hex, oeffentlich, crypto_sign_PUBLICKEYBYTES);
    P->Form->OptionenIni->WriteString("Update", "Schluessel", hex);
    // Puts a file on the server together with its detached signature under the same path plus
    // ".sig", made with the secret key whose public half stands in the options.
    auto signiert = [&](const std::string& pfad, const std::string& inhalt) {
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(inhalt.data()),
                             inhalt.size(), geheim);
        Server.Setzen(pfad, inhalt);
        // The signature is raw bytes and may contain zeros, so the string is built with an
        // explicit length.
        Server.Setzen(pfad + ".sig", std::string(reinterpret_cast<char*>(sig), crypto_sign_BYTES));
    };
    auto& update = dynamic_cast<TProgrammUpdateDienste&>(P->Form->Update);
    std::vector<std::string> gestartet;
    // Records the path instead of starting a program and reports 0; it has to be in place before
    // the button is clicked.
    update.ProgrammStarten = [&](const std::string& pfad) {
        gestartet.push_back(pfad);
        return 0;
    };
    std::string paketName = P->Form->ProgrammVersion;
    // The package name is the version without its dots: a version 1.2.3 would give "kv123.upd".
    std::erase(paketName, '.');
    paketName = "kv" + paketName + ".upd";
    signiert("/updates/" + paketName, "Update-32 Paket");
    const std::string patcher = update.Uebergabe()->PatcherDateiName;
    signiert("/downloads/" + patcher, "#!/bin/sh\n");
    Boxen->answers = {true, true, true, true};
    P->Form->BefehlPosten(47, 0);
    Schritt();
    // The command opens the window; its button fetches.
    duzo::shell::Tupdateform* fenster = nullptr;
    // The command hands out no pointer to its window, so the visible one is picked from the
    // application's top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<duzo::shell::Tupdateform*>(w); f && f->isVisible()) fenster = f;
    ASSERT_NE(fenster, nullptr);
    fenster->Button1->click();
    for (int i = 0; i < 6; ++i) Schritt();
    EXPECT_TRUE(Da(paketName));
    EXPECT_TRUE(Da(patcher));
    std::ifstream ein(Daten + "/update.txt");
    std::stringstream s;
    s << ein.rdbuf();
    // If update.txt were missing, the stream would stay empty and this search would fail, so the
    // file's existence is covered too.
    EXPECT_NE(s.str().find(paketName), std::string::npos);
    EXPECT_EQ(gestartet.size(), 1u);
}

TEST_F(GanzprogrammWeb, ACompetitionMatchsReportWaitsForTheServerAndTheMenuSendsIt) {
    const std::string pfad = "/cgi-bin/kvOnlineNeu/kvanmelden.exe";
    auto& tisch = P->Form->Tisch;
    ASSERT_FALSE(tisch.Name(1).empty());
    // The server does not know the script yet: the end of the match reports, the report waits.
    tisch.Online().WettbewerbsResultatMelden(95, 2571, "R1=157&R2=2571&");
    // The server logs a request even for a script it does not know; this first body is the
    // yardstick for the later one.
    ASSERT_EQ(Server.Anfragen(pfad).size(), 1u);
    EXPECT_TRUE(Gefragt("Dein Resultat kann momentan nicht übermittelt werden."));
    EXPECT_TRUE(Da("ciw.txt"));
    std::ifstream pro(Daten + "/pro.txt");
    std::stringstream protokoll;
    protokoll << pro.rdbuf();
    // rfind with position 0 tests for the beginning. The double "&" arises because the text passed
    // in already ends with one and the next field brings its own.
    EXPECT_EQ(protokoll.str().rfind("R1=157&R2=2571&&A=kvName=", 0), 0u) << protokoll.str();
    // The Duzo menu offers the waiting report; its entry sends it.
    Server.Setzen(pfad, "OK&1");
    auto* duzo = P->TischFenster->menuBar()->findChild<QMenu*>("Duzo1");
    ASSERT_NE(duzo, nullptr);
    QAction* melden = P->TischFenster->Aktion("WettbewerbsResultatemelden1");
    // The entry's state is brought up to date when the menu is about to show, so the signal is
    // emitted before each look at it.
    emit duzo->aboutToShow();
    ASSERT_TRUE(melden->isVisible());
    ASSERT_TRUE(melden->isEnabled());
    melden->trigger();
    const auto anfragen = Server.Anfragen(pfad);
    ASSERT_EQ(anfragen.size(), 2u);
    // The waiting report goes out unchanged: the second body has to equal the first.
    EXPECT_EQ(anfragen[1].Text, anfragen[0].Text);
    EXPECT_NE(anfragen[1].Text.find("&task=velo&arg="), std::string::npos);
    EXPECT_FALSE(P->Form->WettbewerbsResultateVorhanden());
    emit duzo->aboutToShow();
    EXPECT_FALSE(melden->isVisible());
}

}  // namespace

// The help menu offers the error files while there are any; its entry asks before it sends.
TEST_F(GanzprogrammWeb, TheHelpMenuOffersWaitingErrorFilesAndAsksBeforeSending) {
    auto* hilfe = P->TischFenster->menuBar()->findChild<QMenu*>("About1");
    ASSERT_NE(hilfe, nullptr);
    emit hilfe->aboutToShow();
    auto* senden = hilfe->findChild<QAction*>("FehlermeldungenanTavolinasenden1");
    ASSERT_NE(senden, nullptr);
    EXPECT_FALSE(senden->isVisible());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // menu looks for it.
    std::ofstream(Daten + "/errors.txt") << "Fehler\r\n";
    emit hilfe->aboutToShow();
    ASSERT_TRUE(senden->isVisible());
    EXPECT_NE(senden->text().toStdString().find(P->Form->Edition.Produktname()), std::string::npos);
    Boxen->answers = {false, false, false};
    senden->trigger();
    EXPECT_TRUE(Gefragt("Problembericht an "));
    // After a refusal the file stays, so it can be offered again.
    EXPECT_TRUE(Da("errors.txt"));
}

// A report to the web server asks for the description: "Senden" with a text sends it along, the
// untouched hint is refused first, "Abbrechen" sends nothing.
TEST_F(GanzprogrammWeb, TheDescriptionWindowSendsTheUsersTextOrNothing) {
    // Both passes share one fixture, so the server's log from the sending pass is still there in
    // the refusing one.
    for (const bool senden : {true, false}) {
        SCOPED_TRACE(senden);
        auto dialoge = std::make_shared<platform::ScriptedDialogs>();
        int gezeigt = 0;
        dialoge->answer = [&](QDialog& d) {
            auto& form = dynamic_cast<duzo::shell::Ttechproblemform&>(d);
            // Counted because the expectations in this handler would be skipped silently if the
            // window did not appear.
            ++gezeigt;
            // The memo writes in the chat's input font of the settings.
            EXPECT_EQ(form.Memo1->font().pixelSize(), 24);
            EXPECT_TRUE(form.Memo1->font().bold());
            EXPECT_FALSE(form.Memo1->font().italic());
            EXPECT_EQ(form.Memo1->palette().color(QPalette::Text), QColor(0x11, 0x22, 0x33));
            if (!senden) {
                form.Button2->click();
                return;
            }
            // The hint untouched: the window asks for a description and stays open.
            form.Button1->click();
            EXPECT_TRUE(form.isVisible());
            form.Memo1Click();
            form.Memo1->setPlainText("Die Karten verschwinden.");
            form.Button1->click();
        };
        platform::setDialogHandler(dialoge);
        common::TMeinIniFile& o = *P->Form->OptionenIni;
        o.WriteInteger("Chat", "h2", 24);
        // The colour is stored with red in the lowest byte: 0x332211 gives red 0x11, green 0x22
        // and blue 0x33, as the handler expects.
        o.WriteInteger("Chat", "c2", 0x332211);
        o.WriteInteger("Chat", "s2", 1);
        const std::size_t vorher = Server.Anfragen().size();
        // The online client's word "4" + way: the upload with the description window.
        P->Form->Daten.TechInfoDateienSenden("WebServer", true);
        for (int i = 0; i < 5; ++i) Schritt();
        EXPECT_EQ(gezeigt, 1);
        // One local copy, so that begin() and end() below belong to the same vector.
        const auto anfragen = Server.Anfragen("/cgi-bin/tech");
        if (!senden) {
            // Compared with the count before this pass, since the log already holds the uploads of
            // the first one.
            EXPECT_EQ(Server.Anfragen().size(), vorher);
            continue;
        }
        EXPECT_TRUE(Gefragt("Bitte beschreiben Sie das Problem im Eingabgefeld."));
        const auto memo = std::find_if(anfragen.begin(), anfragen.end(), [](const TServerAnfrage& a) {
            return a.Felder.at("name").find("_memotech") != std::string::npos;
        });
        ASSERT_NE(memo, anfragen.end());
        EXPECT_EQ(memo->Felder.at("data"), "Die Karten verschwinden.");
    }
}
