/*
 * Connects the networked table's link and the parts built on it with the table window and the
 * program's services. It owns these parts and is also the environment they call back, so many
 * methods just pass a call on to F or N. Between Bereitmachen and Beenden a timer drives the link.
 * Incoming messages go through NetzMeldung, where the first handler that claims one ends the
 * search and the rest reach FSpiel. The link's texts are ANSI bytes, so they are converted to
 * UTF-8 where they go to windows or to the online client.
 */
#include "duzo/shell/tischnetz.h"

#include <algorithm>

#include "common/ansitext.h"
#include "duzo/boardgames/brettspiele.h"
#include "duzo/network/verbindungsstatus.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/fehlerlog.h"
#include "duzo/shell/hauptfenster.h"
#include "duzo/shell/programmnetzdienste.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/shell/tischsockets.h"
#include "duzo/shell/verbindungsfenster.h"
#include "duzo/table/persschieber.h"
#include "duzo/table/verbindungsstatus.h"
#include "platform/messagebox.h"
#include "platform/sockets.h"

namespace duzo::shell {

namespace {
// Messages kept for the status sheet.
constexpr std::size_t kZugestelltBehalten = 200;
}  // namespace

// C++ initialises members in the order of their declaration, so the class must declare FFabrik
// before FTcp and FTcp before the parts that take it. The parts receive *this while it is still
// being built, so their constructors may keep the reference but must not rely on members that come
// later.
TTischNetz::TTischNetz(TTavolinaForm& form, TTischNetzDienste& netz)
    : F(form),
      N(netz),
      FFabrik(PlattformSocketFabrik()),
      FTcp(std::make_unique<network::TTcp>(*this, *FFabrik)),
      FSpiel(std::make_unique<network::TNetzSpiel>(*FTcp, *this)),
      FSeitenkanal(std::make_unique<network::TSeitenkanal>(*FTcp, *this)),
      FTexte(std::make_unique<network::TTischTexte>(*FTcp, *this)),
      FRegeln(std::make_unique<network::TNetzRegeln>(*FTcp, *this)),
      FOptionen(std::make_unique<network::TNetzOptionen>(*FTcp, *this)),
      FSitze(std::make_unique<network::TNetzSitze>(*FTcp, *this)),
      FRunden(std::make_unique<network::TNetzRunden>(*FTcp, *this)),
      FNeuversuch(std::make_unique<TStartNeuversuch>(form, *this)) {
    // FSpiel gets plain pointers; the objects stay owned here and have to live as long as FSpiel
    // uses them.
    FSpiel->Regeln = FRegeln.get();
    FSpiel->Optionen = FOptionen.get();
    FSpiel->Sitze = FSitze.get();
    FSpiel->Runden = FRunden.get();
    Takt.OnTimer = [this] { FTcp->Takt(); };
    FSpiel->LadenUmgebungSetzen(*this);
    // The callbacks read their value at each call, so they see the current game code and not the
    // one at construction.
    FSeitenkanal->SpielCode = [this] { return F.Ablaufcode.SpielCode; };
    FSeitenkanal->NochDaGemeldet = [this](int position) {
        // Positions run from 1 to 4; another number from the link must not index NochDa.
        if (position >= 1 && position <= 4) F.OnlineTisch().Abbruch().NochDa[position] = true;
    };
    FTexte->OnlineSpielKennung = [this] { return common::Utf8ZuAnsi(F.OnlineTisch().OnlineSpielKennung); };
    FTexte->AnzahlImmerObenFenster = [this] { return F.OnlineTisch().AnzahlImmerObenFenster(); };
    FTexte->InfoBox = [this](const std::string& text) {
        platform::messageBoxInformation(F.Edition.Produktname(), text);
    };
}

TTischNetz::~TTischNetz() {
    // The timer's callback uses FTcp, so it has to stop before the members are destroyed.
    Takt.SetEnabled(false);
}

void TTischNetz::Bereitmachen() {
    // Can be called again while the link is ready: then it is not prepared anew and only the timer
    // is switched on. The mark of the virtual server request is reset only with a newly prepared
    // link, which may then ask once more.
    if (!FTcp->VerbindungBereit()) {
        FTcp->VerbindungBereitMachen();
        VServerNeustartGesendet = false;
    }
    Takt.SetEnabled(true);
}

void TTischNetz::Beenden() {
    // The timer goes off first so that no further beat is started on a link that is being ended.
    Takt.SetEnabled(false);
    FTcp->VerbindungBeenden();
}

void TTischNetz::TcpVarsSetzen() {
    const int sitz = FTcp->EigenerSitz;
    // Without an own seat from 1 to 4 there is nothing to set, and nothing is reported either.
    if (sitz < 1 || sitz > 4) return;
    F.Dienste.InfoPufferAnfuegen("SetzeTCPVars " + std::to_string(sitz));
    FSitze->TcpVarsSetzen();
    // Only the program in the virtual server role reports to the online client that the data has
    // arrived.
    if (FTcp->VServerRolle == network::VSServer) SendeAnOnlineClient(250, "TCPDATEN ERHALTEN&1");
}

std::uint32_t TTischNetz::TickZahl() {
    return F.Uhr.GetTickCount();
}
common::TDateTime TTischNetz::JetztUTC() {
    return F.Uhr.SystemzeitUTC();
}
void TTischNetz::BefehlPosten(int code, std::int64_t argument) {
    F.BefehlPosten(code, argument);
}
void TTischNetz::FensterMeldungPosten(std::uint32_t meldung, std::int64_t wParam) {
    platform::PostMessage(F.Handle, meldung, static_cast<platform::WPARAM>(wParam), 0);
}
void TTischNetz::InfoKanalSenden(const std::string& text, int quelle) {
    N.InfoKanalSenden(text, quelle);
}
void TTischNetz::InfoPufferAnfuegen(const std::string& text) {
    F.Dienste.InfoPufferAnfuegen(text);
}
void TTischNetz::FehlerLoggen(const std::string& text) {
    F.FehlerLog.FehlerLoggen(text);
}
bool TTischNetz::IstOnlineVerbunden() {
    return N.IstOnlineVerbunden();
}
// The link's texts are the wire's bytes (packets, names); the local link takes UTF-8.
void TTischNetz::SendeAnOnlineClient(int befehl, const std::string& text) {
    N.SendeAnOnlineClient(befehl, common::AnsiZuUtf8(text), false);
}
int TTischNetz::OnlineClientStatus() {
    return N.OnlineClientStatus();
}
void TTischNetz::SendeMeldungViaOnline(const std::string& name, const std::string& text) {
    FSeitenkanal->SendeMeldungViaOnline(name, text);
}
// A line cannot be reached: the organiser asks the online client once to carry the table as
// virtual server, unless the game has already started.
void TTischNetz::VServerNeustartAnfragen(const std::string& grund) {
    if (!N.IstOnlineVerbunden() || !FTcp->IstServer() || FTcp->VServerModusAktiv || FSpiel->AlleGestartet ||
        VServerNeustartGesendet)
        return;
    // Set only after the tests above have passed, so a call turned away, for example while no
    // online client is connected, does not use up the single request.
    VServerNeustartGesendet = true;
    InfoKanalSenden("EventuellRestartMitVServer g=" + grund, 60);
    N.SendeAnOnlineClient(250, "VServerRestart&" + grund, false);
}
void TTischNetz::NetzMeldung(const network::NEWmeldtype& m, int leitung, bool steuer) {
    // Recorded before any handler runs, so messages claimed below are in the list as well. V 2, M
    // 175 and ARG "x" give "2:175:x"; the oldest entry drops out when the list passes its limit.
    Zugestellt.push_back(std::to_string(m.V) + ":" + std::to_string(m.M) + ":" + m.ARG);
    if (Zugestellt.size() > kZugestelltBehalten) Zugestellt.pop_front();
    // The board games' texts (codes 187 and 188) go to their windows.
    if (F.Brettspiele && F.Brettspiele->Meldung(m.M, m.V, common::AnsiZuUtf8(m.ARG))) return;
    // The online table's own messages: the exclusion vote and the tournament results of the others.
    if (m.M == MeldungAusschluss) {
        F.OnlineTisch().AusschlussEmpfangen(m.V, common::AnsiZuUtf8(m.ARG));
        return;
    }
    if (m.M == 184) {
        F.OnlineTisch().AusschlussStimmeVerarbeiten(common::AnsiZuUtf8(m.ARG), m.V);
        return;
    }
    // Chat texts and the texts the online clients relay.
    if (m.M == network::MeldungTischText) {
        FTexte->TischTextEmpfangen(m.V, m.ARG);
        return;
    }
    if (FTexte->WeiterleitungEmpfangen(m)) return;
    if (FNeuversuch->WortEmpfangen(m)) return;
    // The length test guarantees a full three-letter word, and the sender must be a seat from 1 to
    // 4. A word that is neither of the two falls through to the tests below and in the end to
    // FSpiel.
    if (m.M == network::MeldungWort && m.ARG.size() >= 3 && m.V >= 1 && m.V <= 4) {
        const std::string wort = m.ARG.substr(0, 3);
        if (wort == "RA!") {
            FTexte->SpeicherNotizZeigen(m.V, m.ARG.substr(3));
            return;
        }
        if (wort == "TST") {
            // The word itself is cut off: "TSTHallo" shows "Hallo".
            ChatZeileAnzeigen(common::AnsiZuUtf8(m.ARG.substr(3)));
            return;
        }
    }
    if (m.M == 175) {
        if (m.V >= 1 && m.V <= 4) F.OnlineTisch().Turnier().TurnierResultatGeschrieben[m.V] = true;
        return;
    }
    // Another player sends his problem data: the question comes once this message is handled.
    if (m.M == network::MeldungWort && m.ARG.rfind("TEC", 0) == 0) {
        // A sender outside 1 to 4 posts no command, but the message counts as handled and does not
        // reach FSpiel.
        if (m.V >= 1 && m.V <= 4) F.BefehlPosten(HWM_JASSDATENSENDEN, m.V);
        return;
    }
    if (m.M == network::MeldungWort && m.ARG.rfind("VOV", 0) == 0) {
        F.OnlineTisch().Turnier().ResultatVonAnderemUebernehmen(common::AnsiZuUtf8(m.ARG.substr(3)));
        return;
    }
    // An exception while the game handles a message is logged with the message number and goes no
    // further, so the caller can carry on with the next message. The handlers above are not
    // covered by this.
    try {
        FSpiel->MeldungVerarbeiten(m, leitung, steuer);
    } catch (const std::exception& e) {
        F.FehlerLog.FehlerLoggen("MeldungVerarbeiten M=" + std::to_string(m.M) + " " + e.what());
    }
}
void TTischNetz::ChatZeileAnzeigen(const std::string& text) {
    F.OnlineTisch().ChatZeileAnzeigen(text);
}
void TTischNetz::ChatAnAlleSenden(const std::string& text) {
    FTexte->TischTextSenden(text, 0);
}
void TTischNetz::InfoAnAlle(const std::string& text) {
    N.InfoAnAlle(text);
}
void TTischNetz::StatusBox(const std::string& text) {
    F.Tisch.SetzeStatusBox(text);
}
void TTischNetz::VerbindungsBildZeichnen(int) {
    if (F.Geschlossen || F.SchliessenBestaetigt) return;
    // The wizard is reached only through TProgrammNetzDienste. With another implementation of the
    // services, or while no wizard exists, this step is skipped.
    if (auto* n = dynamic_cast<TProgrammNetzDienste*>(&N); n && n->Assistent())
        n->Assistent()->WarteSeiteAktualisieren();
    F.Fenster.VerbindungsBildZeichnen(FTcp->VerbindungsBild());
}
void TTischNetz::VerbindungsStatusZeigen() {
    if (auto* n = dynamic_cast<TProgrammNetzDienste*>(&N); n && n->Assistent())
        n->Assistent()->WarteSeiteAktualisieren();
    // The connection display beside the seats.
    try {
        if (F.Geschlossen || F.SchliessenBestaetigt) return;
        // The symbols are stored even when there is no painter, so Symbole follows the link and
        // not the drawing.
        Symbole = network::VerbindungsSymbole(*FTcp);
        if (auto* h = dynamic_cast<THauptfenster*>(&F.Fenster); h && h->Maler())
            table::VerbindungsStatusMalen(*h->Maler(), Symbole);
    } catch (const std::exception&) {
        // A failed drawing is only logged; the display must not disturb the link that triggered
        // it.
        F.FehlerLog.FehlerLoggen("zeigeverbindungen");
    }
}
void TTischNetz::WeitereSpieleMenuSetzen(bool netz) {
    N.InfoKanalSenden("Internet EIN/AUS = " + std::to_string(netz ? 1 : 0), 197);
    F.MenuSichtbar("Weitere Spiele", netz);
}
// The set-up is complete: the wizard closes (it stays until networked play ends) and the chat
// window shows; the menu item "&Verbinden" is off while a table is linked.
void TTischNetz::VerbindungFertig() {
    if (auto* n = dynamic_cast<TProgrammNetzDienste*>(&N); n && n->Assistent())
        n->Assistent()->AlleVerbunden();
    F.OnlineTisch().ChatFensterZeigen(1);
}
bool TTischNetz::ProgrammSchliesst() {
    // The qualification is needed: inside this method the bare name would mean the method itself
    // and not the table status.
    return F.Tisch.TischStatus == duzo::ProgrammSchliesst;
}
bool TTischNetz::TischRuht() {
    return F.Tisch.TischStatus == Spiel_beendet || F.Tisch.TischStatus == Fertig;
}
void TTischNetz::Rang4Entscheid(int art) {
    F.OnlineTisch().Turnier().Rang4Entscheid(art);
}
void TTischNetz::Rang4Aufheben() {
    F.OnlineTisch().Turnier().Rang4Aufheben("", false);
}
std::string TTischNetz::Einstellung(const std::string& abschnitt, const std::string& schluessel,
                                    const std::string& vorgabe) {
    // Without an options file the caller gets its own default back, and EinstellungSchreiben drops
    // the value.
    return F.OptionenIni ? F.OptionenIni->ReadString(abschnitt, schluessel, vorgabe) : vorgabe;
}
void TTischNetz::EinstellungSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                      const std::string& wert) {
    if (F.OptionenIni) F.OptionenIni->WriteString(abschnitt, schluessel, wert);
}
std::vector<std::string> TTischNetz::LokaleAdressen() {
    return platform::localAddresses();
}
int TTischNetz::FreierSpeicherProzent() {
    return SystemFreierSpeicherProzent();
}
std::string TTischNetz::SpielerName(int position) {
    return F.Tisch.Namen().SitzName(position);
}
std::string TTischNetz::OnlineName() {
    // The first name that is set wins: OnlineNameWert, then the user from the command line, then
    // the name of seat 1.
    if (!OnlineNameWert.empty()) return OnlineNameWert;
    return F.Kommandozeile.Benutzer.empty() ? SpielerName(1) : F.Kommandozeile.Benutzer;
}
std::string TTischNetz::ProduktName() {
    return F.Edition.Produktname();
}
void TTischNetz::FehlerBox(const std::string& text) {
    platform::messageBoxError(F.Edition.Produktname(), text);
}
void TTischNetz::ServerBitteResette(int grund) {
    FSeitenkanal->ServerBitteResette(grund);
}
void TTischNetz::JetztVielleichtUpdaten() {
    F.JetztVielleichtUpdaten();
}

int TTischNetz::NetzSpielNummer() {
    return F.Tisch.NetzSpielNummer;
}
int TTischNetz::Runde() {
    return F.Tisch.Runde;
}
void TTischNetz::NetzSpielNummerSetzen(int nummer) {
    F.Tisch.NetzSpielNummer = nummer;
}
void TTischNetz::TurnierSpielNummerSetzen(int nummer) {
    F.Tisch.TurnierSpielNummer = nummer;
}
void TTischNetz::SpielCodeSetzen(const std::string& code) {
    // Kept apart from the code in F.Ablaufcode, which is the one AblaufSpielCode returns.
    SpielCode = code;
}
std::string TTischNetz::AblaufSpielCode() {
    return F.Ablaufcode.SpielCode;
}
// The client's table deals the organiser's deals turned so that its own seat sits at position 1.
void TTischNetz::VarianteStarten(int nummer) {
    // Names from a loaded game would otherwise take precedence in NetzSitzName over those of the
    // players now linked.
    GeladeneNamen = {};
    // An organiser at position 3 gives an offset of 2, and one at position 1 gives 0, which turns
    // nothing. The offset has to be in place before the variant starts.
    F.Tisch.SitzVersatz = FTcp->SitzPosition[network::TTcp::ServerSitz] - 1;
    F.Fenster.NetzVarianteStarten(nummer);
}
void TTischNetz::TrumpfAnsageMerken(int position, int trumpf, int wert, int kennung) {
    F.Tisch.TrumpfAnsageMerken(position, static_cast<byte>(trumpf), wert, kennung);
}
void TTischNetz::NamenEingabeZeigen() {
    // The same people meet again: the organiser may load their unfinished game of this kind.
    if (FTcp->IstServer() && NichtFertigesSpielAnbieten(F.Tisch.Modus, F.Tisch.RegelnAktuell().CoiffeurArt,
                                                        F.Tisch.TurnierSpielNummer))
        return;
    F.Tisch.Dialoge().NamenEingabeZeigen();
}
// The board game of the window each program opened: the organiser's new game draws who plays what.
void TTischNetz::BrettspielNetzStarten() {
    if (!F.Brettspiele) return;
    // FuenfGewinnt and Muehle share one window object; in other modes nothing is started.
    if (F.Tisch.Modus == Sternhalma)
        F.Brettspiele->Halma.NeuesSpiel();
    else if (F.Tisch.Modus == FuenfGewinnt || F.Tisch.Modus == Muehle)
        F.Brettspiele->Fuenf.NeuesSpiel();
}
// Gives the name the network knows for a local position, or an empty string when it has none. A
// name from a loaded game comes first, even if that seat is not connected.
std::string TTischNetz::NetzSitzName(int position) const {
    if (position < 1 || position > 4) return {};
    if (!GeladeneNamen[static_cast<std::size_t>(position)].empty())
        return GeladeneNamen[static_cast<std::size_t>(position)];
    // The own position keeps the name this program gives its player.
    const int sitz = FTcp->PositionSitz[static_cast<std::size_t>(position)];
    if (sitz < 1 || sitz > 4 || !FTcp->IstAndererSitzVerbunden(sitz)) return {};
    return common::AnsiZuUtf8(FTcp->SitzNamen[sitz]);
}
std::string TTischNetz::PositionsName(int position) {
    return F.Tisch.Name(position);
}

// ---- the other kinds' decisions
int TTischNetz::Modus() {
    return F.Tisch.Modus;
}
void TTischNetz::DiffAnsageUebernehmen(int position, int ansage) {
    if (position >= 1 && position <= 4) F.Tisch.Diff().Ansage[position] = ansage;
}
void TTischNetz::AlleAngesagt(bool ganzOffen, bool bonusregel) {
    F.Tisch.DiffAlleAngesagt(ganzOffen, bonusregel);
}
int TTischNetz::ComputerDiffAnsage(int position) {
    return position >= 1 && position <= 4 ? F.Tisch.Diff().Ansage[position] : 0;
}
void TTischNetz::DiffAblaufcode(int position, int ansage) {
    // The seat goes into the record through SitzGespiegeltIndex and not as the plain local
    // position.
    F.Ablaufcode.AblaufcodeSchreiben("DIFF", F.Tisch.Spiel, F.Tisch.Runde, std::to_string(ansage),
                                     F.Ablaufcode.SitzGespiegeltIndex(position));
}
bool TTischNetz::DiffGanzOffen() {
    return F.Tisch.Wertung.DiffGanzOffen;
}
bool TTischNetz::DiffBonusregel() {
    return F.Tisch.Wertung.DiffBonusregel;
}
void TTischNetz::StichelnGebot(int position, int paritaet, int gebot) {
    // Each position has two bids, one for parity 0 and one for parity 1. Values outside these
    // ranges are dropped without a message, as they would index past the table.
    if (position >= 1 && position <= 4 && (paritaet == 0 || paritaet == 1))
        F.Tisch.Sticheln().BietenRemoteGebot[position][paritaet] = gebot;
}
void TTischNetz::SticheAnsageUebernehmen(int position, int ansage) {
    if (position >= 1 && position <= 4) F.Tisch.Sticheln().BietenRemoteAnsage[position] = ansage;
}
void TTischNetz::SticheTrumpfUebernehmen(int, int trumpf) {
    // The trump goes in before the flag that marks it as arrived, so whoever finds the flag set
    // also finds the value. The sender's position is not used.
    F.Tisch.Sticheln().RemoteTrumpf_ = trumpf;
    F.Tisch.Sticheln().RemoteTrumpfDa = true;
}
int TTischNetz::AmZug() {
    return F.Tisch.Spiel.AmZug;
}

// ---------------------------------------------------------------- rules and Weis received

void TTischNetz::RegelSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                const std::string& wert) {
    EinstellungSchreiben(abschnitt, schluessel, wert);
}
// Each pair replaces the one of its key; the section is the whole list as the window reads it.
void TTischNetz::PersSchieberPaar(const std::string& schluessel, const std::string& wert) {
    // A repeated key keeps its place in the list: a=1, b=2, a=3 leaves a=3, b=2.
    auto it = std::find_if(PersSchieberErhalten.begin(), PersSchieberErhalten.end(),
                           [&](const auto& p) { return p.first == schluessel; });
    if (it != PersSchieberErhalten.end())
        it->second = wert;
    else
        PersSchieberErhalten.emplace_back(schluessel, wert);
    // The whole list is passed on after every pair, so the section does not depend on a closing
    // message. Without an options file the pairs are only collected.
    if (F.OptionenIni) table::PersSchieberEmpfangen(*F.OptionenIni, PersSchieberErhalten);
}
bool TTischNetz::SidiZeitLimiteSetzen(int absender, int organisator, int sekunden) {
    return F.Tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).ZeitLimiteSetzen(absender, organisator, sekunden);
}
bool TTischNetz::SidiDoppelnEmpfangen(int position) {
    // The mode is tested first, so in another game the answer is false and the SidiBarrani object
    // is not touched.
    return F.Tisch.Modus == SidiBarrani &&
           F.Tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).DoppelnSetzen(F.Tisch, position);
}
int TTischNetz::DealRunde() {
    return FRunden->DealRunde();
}

// The Weis of the first trick is found again with the seat's marks (before it is scored).
void TTischNetz::WeisKartenEmpfangen(int) {
    // The first trick is complete with the fourth card: with 3 cards played the display is still
    // prepared, with 4 no longer.
    if (F.Tisch.Spiel.KartenGespielt < 4) F.Tisch.WeisAnzeigeVorbereiten();
}

void TTischNetz::KartenKontrolleMerken(const std::string& zeile) {
    F.Ablaufcode.AblaufcodeZeileMerken(zeile);
}

void TTischNetz::WeisMachtEmpfangen(int position, int punkte, int runde) {
    // The round is stored with the points so that a value from an earlier round can be told from a
    // current one.
    if (position >= 1 && position <= 4) F.Tisch.WeisMachten[position] = {punkte, runde};
}

}  // namespace duzo::shell
