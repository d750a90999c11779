/*
 * Adapter through which the link to the online client reaches the program. It implements the
 * environment interface of that link and passes questions and received commands on to the main
 * form, which is only forward-declared here, so users of this header need not know the form. It
 * keeps a plain reference, hence the form must outlive it.
 */
#pragma once
// The program object as the local link to the online client sees it.

#include "duzo/network/onlinelink.h"

namespace duzo::shell {

class TTavolinaForm;

class TOnlineLinkAnbindung : public network::TOnlineLinkUmgebung {
  public:
    explicit TOnlineLinkAnbindung(TTavolinaForm& form) : F(form) {}
    platform::HWND HauptfensterHandle() override;
    common::TMeinIniFile* Optionen() override;
    bool ProgrammWirdBeendet() override;
    bool WindowsFaehrtHerunter() override;
    void OnlineBefehlAusfuehren(int befehl, const std::vector<std::string>& felder,
                                const std::string& text) override;
    void InfoPufferAnfuegen(const std::string& text) override;
    void FehlerLoggen(const std::string& tag) override;
    void SchliessenProtokollieren(const std::string& schritt) override;
    void OnlineMenuZeigen() override;
    bool IstUpdateBereit() override;
    void OnlineHallo() override;
    void OnlineVerbindungGeschlossen() override;
    std::string Produktname() override;
    std::string OnlineClientName() override;
    std::string OnlineClientDatei() override;
    void EinzelstartFreigeben() override;

  private:
    TTavolinaForm& F;
};

}  // namespace duzo::shell
