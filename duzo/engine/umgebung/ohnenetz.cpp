#include "duzo/engine/umgebung/ohnenetz.h"

namespace duzo {

bool TOhneTischNetz::IstNetzSpiel() {
    return false;  // table network: a networked table of four programs is up
}
bool TOhneTischNetz::IstServer() {
    return false;  // table network: this program organises the networked table
}
bool TOhneTischNetz::IstPositionVerbunden(int) {
    return false;  // table network: the link seat is connected
}
void TOhneTischNetz::SendeTrumpfAnsage(int, int) {
    // table network: sends the trump announcement to the other tables
}
int TOhneTischNetz::RundenMeldungVonSitz(int) {
    return leer;  // table network: a remote seat's announcement of the round
}
int TOhneTischNetz::FremdeKarte(const TSpielSituation&) {
    return 0;  // table network: a remote seat's card
}
void TOhneTischNetz::OnlineTimerPruefen(int) {
    // table network: the organiser asks again for the cards of a round
}
bool TOhneTischNetz::AlleRundeGemeldet(TTisch&) {
    return true;  // table network: every connected seat reported the round
}
bool TOhneTischNetz::AlleRundeGleich(TTisch&) {
    return true;  // table network: every connected seat is at the same Sticheln round
}
bool TOhneTischNetz::AbbruchWennTischUnvollstaendig() {
    return false;  // table network: a networked game that lost a seat is aborted
}
void TOhneTischNetz::SchreibeTurnierResultat(const ProSitz<std::int32_t>&, const ProSitz<std::int32_t>&) {
    // table network: the tournament result of a finished networked game
}
void TOhneTischNetz::MeldeSpielBeimServerAn() {
    // table network: an offline table announces no tournament game
}
void TOhneTischNetz::TurnierRang4Merken(int, int) {
    // table network: an offline table writes no provisional rank 4
}
void TOhneTischNetz::SendeHandjassEntscheid(int, int, bool) {
    // table network: sends a seat's Handjass decision to the other tables
}
void TOhneTischNetz::SendeWeisKartenWahl(const std::string&) {
    // table network: sends seat 1's marked Weis cards ("MWK") to the other tables
}
void TOhneTischNetz::SendeWeisMacht(int, int, int) {
    // table network: the Weis points seat 1 shows ("WMA") to the other tables
}
void TOhneTischNetz::SendeKarte(const TSpielSituation&, int, int) {
    // table network: a card of this program's seat to the other tables
}
void TOhneTischNetz::SendeVerteilung(const std::string&, int) {
    // table network: the organiser's deal of a round to the clients
}
int TOhneTischNetz::HandjassEntscheidVon(int, int) {
    return -1;  // table network: a remote seat's Handjass decision
}
int TOhneTischNetz::LinkSitzVonPosition(int position) {
    return position;  // table network: the link seat at a table position
}
int TOhneTischNetz::PositionVonLinkSitz(int sitz) {
    return sitz;  // table network: the table position of a link seat
}
std::string TOhneTischNetz::EmpfangeneVerteilung(int) {
    return {};  // table network: the deal a client received
}
void TOhneTischNetz::SendeSidiGebot(int, int, int, const TSidiNetzGebot&) {
    // table network: a Sidi Barrani bid to the organiser or from it to all
}
std::optional<TTischLink::TSidiNetzGebot> TOhneTischNetz::SidiGebotVon(int, int, int) {
    return std::nullopt;  // table network: a seat's Sidi Barrani bid of the round
}
void TOhneTischNetz::SendeSidiDoppeln(int, int) {
    // table network: a seat's double in the first trick to the other tables
}
void TOhneTischNetz::SendeSidiBietenOffen(int) {
    // table network: this program's Sidi Barrani bidding is open
}
bool TOhneTischNetz::SidiBietenOffen(int) {
    return false;  // table network: the organiser opened the Sidi Barrani bidding
}
int TOhneTischNetz::SidiGebotNrBestaetigt(int) {
    return -1;  // table network: the Sidi Barrani bids every program has
}
void TOhneTischNetz::SendeSidiKontrakt(int, const TSidiNetzKontrakt&) {
    // table network: the organiser's Sidi Barrani contract to all
}
std::optional<TTischLink::TSidiNetzKontrakt> TOhneTischNetz::SidiKontraktVon(int) {
    return std::nullopt;  // table network: the Sidi Barrani contract the organiser fixed
}
void TOhneTischNetz::SidiNeuGebenStarten(int) {
    // table network: nobody bid, the redeal waits for every program
}
bool TOhneTischNetz::SidiNeuGeben(int) {
    return false;  // table network: the Sidi Barrani redeal may be shown
}
void TOhneTischNetz::SendeZufallsStart(int) {
    // table network: the organiser's random Differenzler trump to the clients
}
int TOhneTischNetz::ZufallsTrumpfVon(int) {
    return -1;  // table network: the random Differenzler trump that came with a deal
}
void TOhneTischNetz::SendeDiffTrumpf(int, int) {
    // table network: a seat's Differenzler trump to the other tables
}
int TOhneTischNetz::DiffTrumpfVon(int, int) {
    return leer;  // table network: a remote seat's Differenzler trump
}
void TOhneTischNetz::SendeSpielUndRunde(int, int) {
    // table network: the game and round this table dealt
}
void TOhneTischNetz::SendeKartenKontrolle(const std::string&) {
    // table network: a client's own card line to the organiser
}
bool TOhneTischNetz::FremdeWeisMarken(int, int, std::vector<int>&) {
    return false;  // table network: a remote seat's Weis marks
}

// An offline table: no decision travels, and none comes from another table.
void TOhneTischNetz::SendeDiffAnsage(int, int) {}
void TOhneTischNetz::SendeCoiffeurTrumpf(int, int, int) {}
void TOhneTischNetz::SendeDreiMalDrei(int, int, int) {}
int TOhneTischNetz::DreiMalDreiVon(int, int, int) {
    return 9;
}
void TOhneTischNetz::SendeRiesenslalom(int, int, int) {}
bool TOhneTischNetz::RiesenslalomVon(int, int, int&, int&) {
    return false;
}
void TOhneTischNetz::SendeGebot(int, int, int) {}
void TOhneTischNetz::SendeSticheAnsage(int, int) {}
void TOhneTischNetz::SendeSticheTrumpf(int, int) {}
void TOhneTischNetz::SendeRundenStand(int) {}

bool TOhneOnlineClient::IstOnlineVerbunden() {
    return false;  // online client: the local link to the online client is up
}
bool TOhneOnlineClient::SendeAnOnlineClient(int, const std::string&, bool) {
    return false;  // online client: sends a command over the local link
}
void TOhneOnlineClient::InfoKanalSenden(const std::string&, int) {
    // online client: the info channel (command 254)
}
bool TOhneOnlineClient::TurnierServerModus() {
    return false;  // online client: the table plays against the tournament server
}
void TOhneOnlineClient::WettbewerbsResultatMelden(std::int32_t, std::int32_t, const std::string&) {
    // online client: reports a Schieber competition game's result
}

}  // namespace duzo
