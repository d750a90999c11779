/*
 * Connects the online link with the program's main form: each method answers from F or passes the
 * call on to F or one of its members. Nothing is kept here between calls, so an answer shows the
 * state at that moment and may differ at the next call.
 */
#include "duzo/shell/onlinelinkanbindung.h"

#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/tavolinaform.h"

namespace duzo::shell {

platform::HWND TOnlineLinkAnbindung::HauptfensterHandle() {
    return F.Handle;
}

common::TMeinIniFile* TOnlineLinkAnbindung::Optionen() {
    // The pointer is only lent: OptionenIni keeps the ownership, so the caller must not delete it
    // and has to expect null while none is held.
    return F.OptionenIni.get();
}

bool TOnlineLinkAnbindung::ProgrammWirdBeendet() {
    // One of the three flags is enough, so the answer is already true when closing has been
    // confirmed but the form still exists.
    return F.SchliessenBestaetigt || F.Geschlossen || F.Zerstoert;
}

bool TOnlineLinkAnbindung::WindowsFaehrtHerunter() {
    return F.WindowsShutdownZaehler > 0;
}

void TOnlineLinkAnbindung::OnlineBefehlAusfuehren(int befehl, const std::vector<std::string>& felder,
                                                  const std::string& text) {
    F.OnlineBefehlAusfuehren(befehl, felder, text);
}

void TOnlineLinkAnbindung::InfoPufferAnfuegen(const std::string& text) {
    F.Dienste.InfoPufferAnfuegen(text);
}

void TOnlineLinkAnbindung::FehlerLoggen(const std::string& tag) {
    F.FehlerLog.FehlerLoggen(tag);
}

void TOnlineLinkAnbindung::SchliessenProtokollieren(const std::string& schritt) {
    F.SchliessenProtokollieren(schritt);
}

void TOnlineLinkAnbindung::OnlineMenuZeigen() {
    F.MenuSichtbar("&Duzo!", true);
}

bool TOnlineLinkAnbindung::IstUpdateBereit() {
    return F.Update.IstUpdateBereit();
}

void TOnlineLinkAnbindung::OnlineHallo() {
    F.Update.OnlineHallo();
}

void TOnlineLinkAnbindung::OnlineVerbindungGeschlossen() {
    F.OnlineVerbindungGeschlossen();
}

std::string TOnlineLinkAnbindung::Produktname() {
    return F.Edition.Produktname();
}

std::string TOnlineLinkAnbindung::OnlineClientName() {
    // This method and the next read the same edition's texts and differ only in the text number.
    return EditionsText(F.Edition.Edition, 4);
}

std::string TOnlineLinkAnbindung::OnlineClientDatei() {
    return EditionsText(F.Edition.Edition, 14);
}

void TOnlineLinkAnbindung::EinzelstartFreigeben() {
    // Without a guard object there is nothing to release. Otherwise the mutex is given up while
    // this program still runs, so another start can pass the check from then on.
    if (F.Einzelstart) F.Einzelstart->EinzelstartFreigeben();
}

}  // namespace duzo::shell
