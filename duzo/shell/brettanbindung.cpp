/*
 * Carries the calls of the board games over to the table form F: to its net services, options
 * file, error log, window and clock. Questions about the table link go through Link(), which may
 * find none, and each caller then answers with a neutral value instead. Texts that enter or leave
 * the link change encoding here, so the games work in UTF-8 throughout. Apart from the reference
 * to the form there is no state, and each answer is read at the moment of the call.
 */
#include "duzo/shell/brettanbindung.h"

#include "common/ansitext.h"
#include "duzo/network/netzsitze.h"
#include "duzo/shell/programmnetzdienste.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/shell/tischnetz.h"
#include "platform/messagebox.h"

namespace duzo::shell {

// The cast finds the link only when the form's net services are a TProgrammNetzDienste. With
// another implementation the result is null, so callers have to test it.
network::TTcp* TBrettAnbindung::Link() {
    auto* netz = dynamic_cast<TProgrammNetzDienste*>(&F.Netz);
    return netz ? &netz->TischLink() : nullptr;
}

bool TBrettAnbindung::IstNetzSpiel() {
    return F.Netz.IstNetzSpiel();
}
bool TBrettAnbindung::IstServer() {
    return F.Netz.IstServer();
}
int TBrettAnbindung::EigenerSitz() {
    auto* l = Link();
    // A seat outside 1 to 4 counts as not assigned. With no link, or with EigenerSitz at 0, the
    // answer is 1, so a game can use the result as a seat number without a check.
    return l && l->EigenerSitz >= 1 && l->EigenerSitz <= 4 ? l->EigenerSitz : 1;
}
bool TBrettAnbindung::IstPositionVerbunden(int position) {
    return F.Netz.IstPositionVerbunden(position);
}
int TBrettAnbindung::SitzAnPosition(int position) {
    auto* l = Link();
    // The range is checked before the cast to an unsigned index, where a negative position would
    // become a huge one. 0 means that no seat is known.
    if (!l || position < 1 || position > 4) return 0;
    return l->PositionSitz[static_cast<std::size_t>(position)];
}
std::string TBrettAnbindung::SitzName(int sitz) {
    return common::AnsiZuUtf8(F.Netz.LinkSitzName(sitz));
}
std::string TBrettAnbindung::SitzVersion(int sitz) {
    auto* netz = dynamic_cast<TProgrammNetzDienste*>(&F.Netz);
    // Seats index the array directly from 1, so the limits are tested first; an empty text stands
    // for no version known.
    if (!netz || sitz < 1 || sitz > 4) return {};
    return netz->TischNetz().Sitze().ProgrammVersion[static_cast<std::size_t>(sitz)];
}
void TBrettAnbindung::Senden(int code, const std::string& text) {
    // Without a link the text is dropped silently. The code goes out as one byte, so it has to lie
    // within 0 to 255.
    if (auto* l = Link()) l->SendenAnAlle(static_cast<std::uint8_t>(code), common::Utf8ZuAnsi(text));
}
bool TBrettAnbindung::Frage(const std::string& text) {
    return platform::messageBoxYesNo(F.Edition.Produktname(), text, true);
}
void TBrettAnbindung::Hinweis(const std::string& text) {
    platform::messageBoxInformation(F.Edition.Produktname(), text);
}
void TBrettAnbindung::Fehler(const std::string& text) {
    platform::messageBoxError(F.Edition.Produktname(), text);
}
int TBrettAnbindung::EinstellungZahl(const std::string& abschnitt, const std::string& schluessel,
                                     int vorgabe) {
    // With no options file the caller's default comes back, and the writing methods below do
    // nothing.
    return F.OptionenIni ? F.OptionenIni->ReadInteger(abschnitt, schluessel, vorgabe) : vorgabe;
}
void TBrettAnbindung::EinstellungZahlSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                               int wert) {
    if (F.OptionenIni) F.OptionenIni->WriteInteger(abschnitt, schluessel, wert);
}
std::string TBrettAnbindung::EinstellungText(const std::string& abschnitt, const std::string& schluessel,
                                             const std::string& vorgabe) {
    return F.OptionenIni ? F.OptionenIni->ReadString(abschnitt, schluessel, vorgabe) : vorgabe;
}
void TBrettAnbindung::EinstellungTextSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                               const std::string& wert) {
    if (F.OptionenIni) F.OptionenIni->WriteString(abschnitt, schluessel, wert);
}
void TBrettAnbindung::EinstellungLoeschen(const std::string& abschnitt, const std::string& schluessel) {
    if (F.OptionenIni) F.OptionenIni->DeleteKey(abschnitt, schluessel);
}
void TBrettAnbindung::FehlerLoggen(const std::string& text) {
    F.FehlerLog.FehlerLoggen(text);
}
void TBrettAnbindung::InfoKanal(const std::string& text, int quelle) {
    F.Netz.InfoKanalSenden(text, quelle);
}
void TBrettAnbindung::TischFensterZeigen(bool zeigen) {
    if (zeigen)
        F.Fenster.HauptfensterZeigen();
    else
        F.Fenster.Verstecken();
    // table chat window: shown or hidden with the table window
}
void TBrettAnbindung::NetzSpielBeenden(int grund) {
    // Outside a net game there is nothing to break off, so the call has no effect then.
    if (F.Netz.IstNetzSpiel()) F.Netz.InternetAbbruch(grund);
}
unsigned TBrettAnbindung::Uhrzeit() {
    return F.Uhr.GetTickCount();
}

}  // namespace duzo::shell
