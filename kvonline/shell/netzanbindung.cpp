// What the peer mesh takes from the program object.

#include "kvonline/shell/kvonlineform.h"

namespace kvonline::shell {

void TNetzAnbindung::ProtokollZeile(int nummer, const std::string& text) {
    Form.ProtokollZeile(nummer, text);
}

void TNetzAnbindung::ExceptionProtokollieren(const std::string& wo) {
    Form.ExceptionProtokollieren(wo);
}

void TNetzAnbindung::VerkehrProtokollieren(bool herein, int befehl, const std::string& text) {
    // Traffic lines pass only while ProtokollAn is set, and the flag is read anew on each call, so
    // switching it takes effect with the next message. ProtokollZeile and ExceptionProtokollieren
    // hand their lines on without asking this flag.
    if (Form.ProtokollAn) Form.VerkehrProtokollieren(herein, befehl, text);
}

bool TNetzAnbindung::IstOnline() {
    // True for the one state Online. While a logoff is running this already answers false and
    // AbmeldenLaeuft answers true; in any other state both are false, so a false here does not by
    // itself mean Offline.
    return Form.ClientZustand() == TState::Online;
}

bool TNetzAnbindung::AbmeldenLaeuft() {
    return Form.ClientZustand() == TState::AbmeldenLaeuft;
}

int TNetzAnbindung::SchliessenSchritt() {
    return Form.SchliessenSchritt;
}

void TNetzAnbindung::OfflineSetzen() {
    Form.SetzeOnlineState(TState::Offline);
}

common::TMeinIniFile& TNetzAnbindung::WerteDatei() {
    // Created on first use and then kept in Form, so later calls get the same object with its
    // state. Without the check, the dereference below could hit a null pointer. Form stays the
    // owner; callers get a reference and must not delete it.
    if (!Form.Werte) Form.Werte = std::make_unique<common::TMeinIniFile>(std::string(), Form.WerteDienste);
    return *Form.Werte;
}

std::string TNetzAnbindung::DatenOrdner() {
    return Form.DatenOrdner();
}

common::TDateTime TNetzAnbindung::ServerZeitGMT() {
    return Form.ServerZeitGMT();
}

peer::TRaumDienste& TNetzAnbindung::Raum() {
    // Hands out Form's own member, not a copy, so the reference must not outlive Form.
    return Form.RaumAnbindung;
}

std::int32_t TNetzAnbindung::UhrAbweichung() {
    // Reading the clock measures the drift.
    Form.ServerZeitGMT();
    // Must be read after the call above, whose returned time is dropped on purpose; read first,
    // the field would still hold the drift of an earlier measurement.
    return Form.SyncUhr.PCUhrAbweichung;
}

bool TNetzAnbindung::SendeAnDuzo(int befehl, const std::string& text) {
    return Form.SendeAnDuzo(befehl, text);
}

std::string TNetzAnbindung::EigenerSpielername() {
    return Form.EigenerName;
}

int TNetzAnbindung::EigeneBuildNummer() {
    return Form.EigenerBuild;
}

std::string TNetzAnbindung::Produktname() {
    return Form.Edition.Produktname;
}

void TNetzAnbindung::MeldungZeigen(int nummer, bool fehler) {
    Form.Melde(nummer, fehler);
}

std::string TNetzAnbindung::MeldungsText(int nummer) {
    return Form.MeldungsText(nummer);
}

void TNetzAnbindung::AnmeldenErlauben(bool an) {
    Form.F.AnmeldenAktiv(an);
}

void TNetzAnbindung::HauptfensterZeigen() {
    Form.F.NachVorn();
}

common::TDateTime TNetzAnbindung::RuheBis() {
    return Form.RuheBis;
}

void TNetzAnbindung::RuheBisSetzen(common::TDateTime bis) {
    // Overwrites the value without comparing, so an earlier time replaces a later one; RuheBis()
    // returns whatever was set last.
    Form.RuheBis = bis;
}

std::string TNetzAnbindung::ProtokollAuszug() {
    // Joins the stored log, a line of 49 dashes and the history of message numbers. That history
    // starts as "&", so before any number is noted the last line reads "Meldungen: &".
    return Form.Protokoll.ProtokollSpeicher + "\r\n" + std::string(49, '-') + "\r\n" +
           "Meldungen: " + Form.Meldungen.MeldungsNummern;
}

void TNetzAnbindung::DateiTauschWort(const std::string& von, const std::string& wort,
                                     const std::string& rest) {
    // Without a Dateitausch object the word is dropped silently and the sender learns nothing from
    // here.
    if (Form.Dateitausch) Form.Dateitausch->WortVerarbeiten(von, wort, rest);
}

void TNetzAnbindung::P2PDownloadenWennErlaubt() {
    // The check is on Dateitausch although the call goes to Form: no file exchange, no download
    // attempt. DateiWort below passes its words on without this check.
    if (Form.Dateitausch) Form.P2PDownloadenWennErlaubt();
}

void TNetzAnbindung::DateiWort(const std::string& von, const std::string& wort, const std::string& rest) {
    Form.DateiWort(von, wort, rest);
}

void TNetzAnbindung::AdminDateiEmpfangen(const std::string& von, const std::string& rest) {
    Form.AdminDateiEmpfangen(von, rest);
}

void TNetzAnbindung::VerbProtoSenden(const std::string& an) {
    Form.VerbProtoSenden(an);
}

void TNetzAnbindung::DirekteServerVerbindungHerstellen() {
    Form.DirekteServerVerbindungHerstellen();
}

void TNetzAnbindung::MeldeTavolinaWenWirNichtLesenWollen(const std::string& spielNummer) {
    Form.MeldeTavolinaWenWirNichtLesenWollen(spielNummer);
}

void TNetzAnbindung::UpdateHinweisZeigen() {
    Form.UpdateHinweisZeigen();
}

void TNetzAnbindung::DatenstromFehlerZaehlen(const std::string& spieler, int code) {
    Form.DatenstromFehlerZaehlen(spieler, code);
}

std::string TNetzAnbindung::admin3filter(const std::string& spieler, const std::string& text) {
    return Form.admin3filter(spieler, text);
}

void TNetzAnbindung::SetzeServerZeitBasis(common::TDateTime basis) {
    Form.SetzeServerZeitBasis(basis);
}

bool TNetzAnbindung::ServerZeitBasisAbgleichen() {
    return Form.ServerZeitBasisAbgleichen();
}

void TNetzAnbindung::UhrSynchronisieren() {
    Form.UhrSynchronisieren();
}

void TNetzAnbindung::PCStartZeitSetzen(const std::string& datum) {
    Form.PCStartZeitSetzen(datum);
}

void TNetzAnbindung::SendeBlockCodes(const std::string& name) {
    Form.SendeBlockCodes(name);
}

void TNetzAnbindung::CServerStatusAenderung(const std::string& name, peer::TStatus status,
                                            const std::string& spielNummer) {
    Form.CServerStatusAenderung(name, status, spielNummer);
}

}  // namespace kvonline::shell
