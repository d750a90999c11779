#pragma once
// The whole program with a stand-in online client on the local link: the program built again with
// the online client's command line, the event loop run until a condition holds.

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "duzo/network/onlinelink.h"
#include "duzo/shell/programmnetzdienste.h"
#include "tests/duzo/network/onlineclient_standin.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

class TGanzprogrammOnlineBasis : public TGanzesProgrammBasis {
  protected:
    void TearDown() override {
        unsetenv(duzo::network::kLinkTokenVariable);
        TGanzesProgrammBasis::TearDown();
    }
    // The program once more, as main() builds it with this command line.
    void MitKommandozeileStarten(const std::string& parameter) {
        P.reset();
        platform::ProcessMessages();
        Einzelstart.EinzelstartFreigeben();
        Kommandozeile = std::make_unique<TKommandozeile>(std::vector<std::string>{parameter});
        Kommandozeile->VonOnlineGestartet();
        ASSERT_EQ(Einzelstart.EinzelstartPruefen(*Kommandozeile, common::ProgrammDatei()),
                  TEinzelstart::Weiter);
        P = std::make_unique<TProgramm>();
        ProgrammAufbauen(*P, *Kommandozeile, Einzelstart);
        P->Fenster->show();
    }
    // Runs the loop until the condition holds; the bound counts turns and only catches a hang.
    bool Pumpen(const std::function<bool()>& bedingung) {
        for (int i = 0; i < 2'000'000; ++i) {
            if (bedingung()) return true;
            platform::ProcessMessages();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return bedingung();
    }
    duzo::network::TOnlineVerbindung& Link() {
        return dynamic_cast<TProgrammNetzDienste&>(P->Form->Netz).Online;
    }
    std::string Handle() { return std::to_string(P->Form->Handle); }

    TOnlineClientStandIn Client;
    // The online client listens, starts the game with "/PORT:" and is greeted.
    void UeberTcpVerbinden() {
        const int port = Client.TcpLauschen();
        ASSERT_GT(port, 0);
        setenv(duzo::network::kLinkTokenVariable, "0123456789abcdef", 1);
        MitKommandozeileStarten("/PORT:" + std::to_string(port) + "/ADDR:127.0.0.1/USER:");
        ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(250, "myHandle&") != nullptr; }));
    }
};
