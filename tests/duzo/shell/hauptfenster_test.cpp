// The main window as the program builds it: the program object on its own services with the
// table window inside, answering what the program object asks of its window.
#include "duzo/shell/hauptfenster.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>

#include "duzo/shell/befehl.h"
#include "duzo/shell/kommandozeile.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"
#include "platform/messagebox.h"
#include "tests/duzo/shell/programm_testhilfe.h"
#include "tests/duzo/table/anwendung_hilfe.h"

namespace {

// Every look at the clock is 5 ms later: the table's animations run their course without waiting.
struct TLaufuhr : TTestUhr {
    std::uint64_t MonotonMs() override { return Ms += 5; }
};

class Hauptfenster : public ::testing::Test {
  protected:
    void SetUp() override {
        FensterAnwendung();
        // The start makes the data folder the current one; it goes with the test.
        Arbeitsordner = std::filesystem::current_path();
        ProgrammUmgebungSetzen(Ordner);
        Boxen = std::make_shared<ScriptedMessageBoxes>();
        setMessageBoxHandler(Boxen);
        Kommandozeile = std::make_unique<TKommandozeile>(std::vector<std::string>{});
        Guard = std::make_unique<TNichtDoppeltStarten>();
        Guard->EinzelstartPruefen(*Kommandozeile, "/opt/duzo/duzo");
        Fenster = std::make_unique<THauptfenster>();
        TTavolinaFormDienste d;
        d.Fenster = Fenster.get();
        d.Uhr = &Zeit;
        d.Einzelstart = Guard.get();
        Form = std::make_unique<TTavolinaForm>(*Kommandozeile, d);
        Fenster->FormSetzen(Form.get());
        Tisch = TischFensterEinbetten(*Fenster, *Form);
        Form->Tisch.set_state(271, StartStatus, true);
        Form->FormCreate();
    }
    void TearDown() override {
        Fenster->TischFensterSetzen(nullptr);
        delete Tisch;
        Form->Tisch.Timer1Aus();
        Form->FormDestroy();
        Fenster->FormSetzen(nullptr);
        Form.reset();
        Fenster.reset();
        platform::ProcessMessages();
        setMessageBoxHandler(nullptr);
        AnwendungsDatenZuruecksetzen();
        std::filesystem::current_path(Arbeitsordner);
    }

    std::filesystem::path Arbeitsordner;
    TTempOrdner Ordner;
    std::shared_ptr<ScriptedMessageBoxes> Boxen;
    std::unique_ptr<TKommandozeile> Kommandozeile;
    std::unique_ptr<TNichtDoppeltStarten> Guard;
    TLaufuhr Zeit;
    std::unique_ptr<THauptfenster> Fenster;
    std::unique_ptr<TTavolinaForm> Form;
    table::TTischFenster* Tisch = nullptr;
};

}  // namespace

TEST_F(Hauptfenster, TheCloseKeepsTheNameEnteredForSeatOne) {
    EXPECT_EQ(Fenster->NamensFeldText(), "Ihr Name");
    Form->Sitz1Name = "Vreni";
    Form->FormClose();
    EXPECT_EQ(Form->OptionenIni->ReadString("Allgemein", "Name", ""), "Vreni");
}

TEST_F(Hauptfenster, TheStartCommandPressesTheTablesStart) {
    // A name box on the table keeps the start waiting for Start.
    Tisch->Start.NamenBoxSichtbar = true;
    Tisch->MenuBefehl("Molotow1");
    Tisch->Pumpen();
    ASSERT_EQ(Form->Tisch.TischStatus, WarteAufStart);
    Form->BefehlAbarbeiten(HWM_STARTKNOPF, 0);
    QCoreApplication::processEvents();
    EXPECT_NE(Form->Tisch.TischStatus, WarteAufStart);
}
