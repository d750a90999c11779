// The lobby's and the community's side of the peers' table, chat and message commands, as the
// client holds it today: the steps of the table list, the status machine and the windows of chat,
// messages and pictures are named with their owners.

#include "kvonline/shell/kleinedienste.h"
#include "kvonline/shell/kvonlineform.h"

namespace kvonline::shell {

void TRaumAnbindung::StatusGesetzt(int slot, peer::TStatus status, int) {
    // Back in the room, the ranking lists the web download held back come now. The status
    // machine's other side effects are the lobby's (kvonline/lobby, SetzeStatusVon).
    if (status == peer::TStatus::Warten && Form.LadeRanglistenAusWebFlag && Form.Netz &&
        slot == Form.Netz->EigeneNummer) {
        Form.ProtokollZeile(0,
                            "Wieder Status Warten => LadeRanglistenAusWebFlag = true => Ranglisten laden!");
        Form.ProzedurPosten(40);
    }
}

void TRaumAnbindung::SetzeSpielLaeuft(const std::string&) {
    // The table list marks the game as running (kvonline/lobby, SetzeSpielLaeuft).
}

void TRaumAnbindung::OffenesSpielVerlassen() {
    Form.OffenesSpielVerlassen();
}

bool TRaumAnbindung::PlatzNehmen(const std::string&) {
    return false;  // seating at the organiser's table (kvonline/lobby, PlatzNehmen)
}

void TRaumAnbindung::TischIstVoll(const std::string&) {
    // The table's seating once it is complete (kvonline/lobby, TischVoll).
}

void TRaumAnbindung::SpielBeitreten(const std::string&) {
    // Joining a game as the user's click does (kvonline/lobby, SpielBeitreten).
}

void TRaumAnbindung::TischChatWeiterleiten(const std::string&, const std::string&) {
    // The organiser's table chat to its players (kvonline/lobby, TischChatWeiterleiten).
}

void TRaumAnbindung::JoinClickZuruecksetzen() {
    // The join button's double-click guard (kvonline/lobby, JoinClickZuruecksetzen).
}

int TRaumAnbindung::MindestBuild() {
    return 0;  // the room's minimum build (kvonline/lobby, Mindestbuild)
}

int TRaumAnbindung::TestSpielTyp() {
    return 0;  // the game type of the own test game (kvonline/lobby, TestSpiel)
}

bool TRaumAnbindung::KenntVariante(int build, std::string& text) {
    return DuzoKenntVariante(build, TestSpielTyp(), text);
}

bool TRaumAnbindung::VersionZuAlt(int build, int& empfohlen) {
    empfohlen = Form.Netz ? Form.Netz->Routen.AktuellerBuild : -1;
    return IstClientVersionZuAlt(
        Form.Werte && Form.Werte->ReadBool("Einstellungen", "NurNeueVersionen", false), empfohlen,
        Form.EigenerBuild, build);
}

std::string TRaumAnbindung::CSpielNummer() {
    return {};  // the game handed over to this PC (kvonline/lobby, SERVERSTARTESPIEL)
}

std::vector<std::string> TRaumAnbindung::CSpielerNamen() {
    return {};  // the players of the game handed over (kvonline/lobby, SERVERSTARTESPIEL)
}

bool TRaumAnbindung::HatAdminFlagge() {
    return Form.AdminFlagge[0];
}

void TRaumAnbindung::ChatMeldungIn(const std::string& sender, const std::string& text) {
    Form.ProtokollZeile(18, sender + ": " + text);  // the chat window (kvonline/community, ChatMeldungIn)
}

void TRaumAnbindung::LocalChatMeldungIn(const std::string& sender, const std::string& text) {
    Form.ProtokollZeile(35, sender + ": " + text);  // the table chat (kvonline/community, LocalChatMeldungIn)
}

bool TRaumAnbindung::RaumChatLesen(const std::string&) {
    return true;  // the per-player options of spieler.txt (kvonline/community, SpielerIni)
}

void TRaumAnbindung::MeldungKommtRein(const std::string&, const std::string&) {
    // The message store and window (kvonline/community, MeldungKommtRein).
}

bool TRaumAnbindung::IstAdminGesperrt(const std::string&) {
    return false;  // administrators' blocks between players (kvonline/community, IstAdminGesperrt)
}

bool TRaumAnbindung::MeldungenVonVersteckten() {
    return Form.ReadFromRegistry("MeldungenVonVerstecktenZeigen", "Meldung") != "0";
}

void TRaumAnbindung::SpieleDenSound(const std::string&, int, int) {
    // The sounds of [soundEinstellungen] (kvonline/community, SpieleDenSound).
}

void TRaumAnbindung::BildSenden(const std::string&) {
    // The queued pictures (kvonline/community, GetSendeStack, SendeBildAn).
}

void TRaumAnbindung::BildAngekommen(const std::string&) {
    // The picture queue (kvonline/community, BildAngekommen).
}

void TRaumAnbindung::ZeigeBild(const std::string&, const std::string&) {
    // The picture window (kvonline/community, ZeigeBild).
}

void TRaumAnbindung::Verbannen(const std::string&, const std::string&, const std::string&) {
    // The ban itself (kvonline/community, Verbannen).
}

bool TRaumAnbindung::PrivatChatOffen() {
    return false;  // the private-chat window (kvonline/community, PrivatChat)
}

void TRaumAnbindung::PrivatChatOeffnen(const std::string&) {
    // The private-chat window (kvonline/community, PrivatChat).
}

std::string TRaumAnbindung::PrivatChatPartner() {
    return {};  // the private-chat window (kvonline/community, PrivatChat)
}

void TRaumAnbindung::PrivatChatTextAnzeigen(const std::string&) {
    // The private-chat window (kvonline/community, PrivatChatTextAnzeigen).
}

void TRaumAnbindung::PrivatChatTextKommtRein(const std::string&, const std::string&) {
    // The private-chat window (kvonline/community, PrivatChatTextKommtRein).
}

void TRaumAnbindung::RaumInfoUebernehmen(const std::string& von, const std::string& daten) {
    Form.Raeume->RaumInfoUebernehmen(von, daten);
}

void TRaumAnbindung::InfoLinkGeoeffnet(int slot) {
    Form.RaumServer->InfoLinkGeoeffnet(slot);
}

void TRaumAnbindung::InfoDatenEmpfangen(int slot, const std::string& bytes) {
    Form.RaumServer->InfoDatenEmpfangen(slot, bytes);
}

void TRaumAnbindung::IPListenPosterAngekuendigt(const std::string& name, const std::string& ping) {
    Form.IPListe->PosterAngekuendigt(name, ping);
}

void TRaumAnbindung::PingAngekommen(int slot) {
    Form.Raeume->AnzahlLeuteSenden(slot);
    Form.Raeume->SendeSpeicherUndPing(slot);
}

void TRaumAnbindung::SendeSpeicherUndPing(int slot) {
    Form.Raeume->SendeSpeicherUndPing(slot);
}

void TRaumAnbindung::SiehtAnzahlLeuteAbfragen() {
    Form.Raeume->SiehtAnzahlLeuteAbfragen();
}

void TRaumAnbindung::RueckverbindungAnfordern(int slot) {
    Form.Rueckverbindung->RueckverbindungAnfordern(slot);
}

bool TRaumAnbindung::BitteEinCUmVerbindung(const std::string& anfrage) {
    return Form.Rueckverbindung->BitteEinCUmVerbindung(anfrage);
}

void TRaumAnbindung::ServerTest(const std::string& daten) {
    Form.Rueckverbindung->ServerTest(daten);
}

void TRaumAnbindung::IPListeGepostet() {
    Form.IPListe->AndererHatGepostet();
}

}  // namespace kvonline::shell
