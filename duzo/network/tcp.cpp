/*
 * Runs the network connection of a four-seat table: it opens and accepts the sockets, keeps a
 * state for each line and numbers outgoing messages. Clients hold one line to the organiser's
 * seat, while the organiser holds a line to each client. A message goes through MeldungAnSitz and
 * PaketSenden to SendeDenString, which picks the socket, a detour through the online client, or
 * relay mode. Socket events change the line states, and these decide whether packets are sent or
 * wait in the send buffer. StartEinstellungen must run before a role is taken, because it clears
 * seats, names, counters and phase.
 */
#include "duzo/network/tcp.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "common/ansitext.h"

namespace duzo::network {

namespace {

// Keeps the end of the text, so a history cut this way loses its oldest part: the last 3 of
// "abcdef" are "def".
std::string Letzte(std::string s, std::size_t n) {
    return s.size() > n ? s.substr(s.size() - n) : s;
}

}  // namespace

// The table is indexed by the state number, so its order must follow the numeric socket states.
// Numbers outside 0 to 8 give the same text as state 0.
const char* SocketZustandName(int zustand) {
    static const char* const kNamen[] = {"wsInvalidState", "wsOpened",         "wsBound",
                                         "wsConnecting",   "wsSocksConnected", "wsConnected",
                                         "wsAccepting",    "wsListening",      "wsClosed"};
    return zustand >= 0 && zustand <= 8 ? kNamen[zustand] : "wsInvalidState";
}

// Indexed by the status number, the same number that LeitungsStatusSenden puts on the wire. Values
// outside 0 to 5 get an error text instead of reading past the table.
std::string VStatusName(int status) {
    static const char* const kNamen[] = {"VKeinStatus",  "VVerbunden",    "VAufWiedersehen",
                                         "VGeschlossen", "VNetzStoerung", "VWiederaufbau"};
    return status >= 0 && status <= 5 ? kNamen[status] : "VServerString Error";
}

// A code that is not listed gets false, so a new message type counts as open to other senders
// until its number is added here.
bool NurVomOrganisator(std::uint8_t code) {
    switch (code) {
        case 3:
        case 16:
        case 17:
        case 18:
        case 19:
        case 23:
        case 25:
        case 27:
        case 28:
        case 31:
        case 68:
        case 69:
        case 70:
        case 82:
        case 83:
        case 86:
        case 99:
        case 139:
        case 146:
        case 148:
        case 149:
        case 150:
        case 152:
        case 154:
        case 157:
        case 164:
        case 166:
        case 167:
        case 169:
        case 171:
        case 176:
        case 177:
        case 178:
        case 180:
        case 181:
        case 182:
        case 183:
            return true;
        default:
            return false;
    }
}

// Sets the same start values that InetVarReset restores later. Sockets are not created here but in
// StartEinstellungen, ConnectenMit and VerteilerGehAufListen.
TTcp::TTcp(TTcpUmgebung& umgebung, TSocketFabrik& fabrik) : U(umgebung), FFabrik(fabrik) {
    for (auto& z : PingTabelle) z.fill(0);
    SpeicherProzent.fill(1 << 30);
}

// The sockets were created with a reference to this object as their receiver, so they are closed
// while it still exists.
TTcp::~TTcp() {
    for (auto& l : Leitungen)
        if (l.Socket) l.Socket->Schliessen();
    if (FVerteiler) FVerteiler->Schliessen();
}

// Gives an empty string for a seat outside 1 to 4, so log and error texts can be built with any
// number.
std::string TTcp::Name(int sitz) const {
    return sitz >= 1 && sitz <= 4 ? SitzNamen[sitz] : std::string();
}

// Does not check the index: the caller must pass a valid line. A line without a socket counts as
// not connected.
bool TTcp::SocketVerbunden(int leitung) const {
    const auto& s = Leitungen[leitung].Socket;
    return s && s->Zustand() == wsConnected;
}

void TTcp::Anzeigen(int aufrufer) {
    U.VerbindungsBildZeichnen(aufrufer);
    U.VerbindungsStatusZeigen();
}

// ---------------------------------------------------------------- seats

bool TTcp::IstNetzSpiel() {
    // More than a query: when the answer differs from the previous one, it also switches the menu
    // for further games. That is why it is not const and why some callers use it just for this
    // effect.
    bool r = false;
    if (VServerModusAktiv) {
        // In relay mode the sockets say nothing about the game, so the relay status of the other
        // seats decides. One connected seat is enough.
        for (int i = 1; i <= 4; ++i)
            if (i != EigenerSitz && Leitungen[i].RelaisStatus == VVerbunden) r = true;
    } else if (FBereit && NetzSpielAktiv) {
        for (int i = 1; i <= 4; ++i)
            if (LeitungsZustand(i) == wsConnected) r = true;
    }
    // The last answer is remembered because sending calls this for each message; the menu is
    // touched on a change and not each time.
    if (r != FLetztesNetzSpiel) {
        FLetztesNetzSpiel = r;
        U.WeitereSpieleMenuSetzen(r);
    }
    return r;
}

// Needs a running network game as well as the organiser's seat. During set-up, before a line is
// up, it is false even for the organiser, so code that must work then compares EigenerSitz with
// ServerSitz directly.
bool TTcp::IstServer() {
    return IstNetzSpiel() && EigenerSitz == ServerSitz;
}

// Gives the state the rest of the code should work with, which can differ from the socket's own
// state. An invalid line, or a connection not made ready, reads as closed.
int TTcp::LeitungsZustand(int leitung) const {
    if (!GueltigeLeitung(leitung) || !FBereit) return wsClosed;
    const TLeitung& l = Leitungen[leitung];
    if (VServerModusAktiv) return l.RelaisStatus == VVerbunden ? wsConnected : wsClosed;
    // After set-up a disturbed line still counts as connected, so the seat stays in the game and
    // its messages keep being numbered and buffered. During set-up the real socket state is
    // wanted, since seats are handed out by it.
    if (!VerbindungsaufbauLaeuft && (l.LeitungsStatus == VVerbunden || l.LeitungsStatus == VNetzStoerung))
        return wsConnected;
    return l.Socket ? l.Socket->Zustand() : wsClosed;
}

// On a client this just reads the table the organiser sent. On the organiser it works out the
// state from the line, and on a difference corrects the table and sends it to the clients, so a
// call can cause network traffic.
bool TTcp::IstSitzVerbunden(int sitz) {
    if (!NetzSpielAktiv || sitz < 1 || sitz > 4) return false;
    if (EigenerSitz != ServerSitz) return SitzVerbunden[sitz] != 0;
    const bool r = IstNetzSpiel() && (LeitungsZustand(sitz) == wsConnected || sitz == EigenerSitz);
    if (r != (SitzVerbunden[sitz] != 0)) {
        // The table is corrected before sending, because VerbundeneSenden builds its text from it.
        SitzVerbunden[sitz] = r;
        VerbundeneSenden();
    }
    return r;
}

bool TTcp::IstAndererSitzVerbunden(int sitz) {
    return sitz != EigenerSitz && IstSitzVerbunden(sitz);
}

// Same rule as IstSitzVerbunden, asked by table position, but without correcting or sending the
// table.
bool TTcp::IstPositionVerbunden(int position) {
    if (!NetzSpielAktiv || position < 1 || position > 4) return false;
    const int sitz = PositionSitz[position];
    if (sitz < 1 || sitz > 4) return false;
    if (EigenerSitz != ServerSitz) return SitzVerbunden[sitz] != 0;
    return IstNetzSpiel() && (LeitungsZustand(sitz) == wsConnected || sitz == EigenerSitz);
}

// Called for the side effect of IstSitzVerbunden: the organiser sends the table if this seat's
// state has changed. On a client nothing happens.
void TTcp::SitzVerbundenAktualisieren(int sitz) {
    if (EigenerSitz == ServerSitz) IstSitzVerbunden(sitz);
}

// Reads the stored table without refreshing it, so on the organiser it is as recent as the last
// IstSitzVerbunden or VerbundeneNeuSenden.
bool TTcp::KeinAndererSitzVerbunden() const {
    for (int i = 1; i <= 4; ++i)
        if (i != EigenerSitz && SitzVerbunden[i]) return false;
    return true;
}

namespace {
// The digits stand in seat order from 1 to 4: with seats 1 and 3 connected the text is "Y1010".
std::string VerbundenText(const std::array<std::uint8_t, 5>& v) {
    std::string s = "Y";
    for (int i = 1; i <= 4; ++i) s += v[i] ? '1' : '0';
    return s;
}
}  // namespace

// Seat 1 is left out because it is the sending organiser's own seat in this layout. Seats without
// a usable line are skipped further down, in MeldungAnSitz.
void TTcp::VerbundeneSenden() {
    for (int i = 2; i <= 4; ++i) Senden(i, MeldungVerbundene, VerbundenText(SitzVerbunden));
}

// Rebuilds the table from the line states instead of trusting the stored marks. Seat 1 is set
// without asking, because the organiser has no line to itself.
void TTcp::VerbundeneNeuSenden() {
    SitzVerbunden[1] = 1;
    for (int i = 2; i <= 4; ++i) SitzVerbunden[i] = LeitungsZustand(i) == wsConnected;
    for (int i = 2; i <= 4; ++i) Senden(i, MeldungVerbundeneNeu, VerbundenText(SitzVerbunden));
    U.FensterMeldungPosten(WM_VERBINDUNGSPRUEFUNG, 0);
    U.VerbindungsStatusZeigen();
}

// ---------------------------------------------------------------- sending

void TTcp::Senden(int sitz, std::uint8_t code, std::string text, bool steuer) {
    // The own seat goes into the message as its sender, so EigenerSitz has to be known before
    // anything is sent.
    MeldungAnSitz(sitz, MeldungBauen(static_cast<std::uint8_t>(EigenerSitz), code, std::move(text)), false,
                  steuer);
}

void TTcp::SendenAnAlle(std::uint8_t code, std::string text, bool steuer) {
    MeldungAnAlle(MeldungBauen(static_cast<std::uint8_t>(EigenerSitz), code, std::move(text)), steuer);
}

// Decides which line a message takes. Field A carries the destination seat, so a client can send a
// message for another client over its line to the organiser.
void TTcp::MeldungAnSitz(int sitz, NEWmeldtype meldung, bool rundsenden, bool steuer) {
    // Without an own seat or a running network game the message is dropped silently; it is not
    // buffered for later.
    if (EigenerSitz < 1 || EigenerSitz > 4 || !IstNetzSpiel()) return;
    // A destination outside 1 to 4 is turned into seat 1 and not rejected.
    if (sitz < 1 || sitz > 4) sitz = 1;
    FErsteMeldungGesendet = true;
    meldung.A = rundsenden ? 0 : static_cast<std::uint8_t>(sitz);
    // The organiser sends straight to the seat's line. A client at seat 3 writing to seat 4 sets A
    // to 4 but uses the line to ServerSitz, and does so only while seat 4 is marked as connected.
    if (EigenerSitz == ServerSitz) {
        if (LeitungsZustand(sitz) == wsConnected) PaketSenden(meldung, sitz, steuer);
    } else if (SitzVerbunden[sitz]) {
        PaketSenden(meldung, ServerSitz, steuer);
    }
}

// The organiser sends a separate, separately numbered copy on each line. A client sends a single
// message with A = 0 to the organiser.
void TTcp::MeldungAnAlle(const NEWmeldtype& meldung, bool steuer) {
    if (EigenerSitz == ServerSitz) {
        for (int i = 1; i <= 4; ++i) MeldungAnSitz(i, meldung, false, steuer);
    } else {
        MeldungAnSitz(ServerSitz, meldung, true, steuer);
    }
}

// The send buffer is searched for the packet. A missing packet, or one without a usable time,
// gives exactly 10000, which does not pass the "over 10000" test in PaketSenden and so cannot
// start a reset.
std::uint32_t TTcp::PaketAlter(const TLeitung& l, std::uint32_t nummer, std::uint32_t jetzt) const {
    for (const auto& p : l.SendePuffer)
        if (p.Nummer == nummer) {
            // The signed difference copes with the tick counter wrapping: sent at 0xFFFFFFF6 and
            // asked at 5 gives 15 ms, while a time lying in the future gives a negative value and
            // is refused.
            if (p.Zeit == 0 || static_cast<std::int32_t>(jetzt - p.Zeit) < 0) return 10000;
            return jetzt - p.Zeit;
        }
    return 10000;
}

// Numbers, buffers and sends one message on one line. Control messages get number 0, are not
// buffered and do not touch the duplicate check.
void TTcp::PaketSenden(const NEWmeldtype& meldung, int leitung, bool steuer) {
    if (!GueltigeLeitung(leitung) || leitung == EigenerSitz) return;
    TLeitung& l = Leitungen[leitung];
    // A numbered message identical to the last one on the line is not sent again. Control
    // messages are: an acknowledgement repeated because the first was lost must go out.
    if (!steuer && l.HatLetzteMeldung && MeldungenGleich(meldung, l.LetzteMeldung)) return;
    // Checked before the counter moves, so a message that is too long uses up no number and leaves
    // no gap for the receiver.
    if (meldung.ARG.size() > MaxArgLaenge) {
        U.FehlerLoggen("PaketSenden M=" + std::to_string(meldung.M) +
                       " L=" + std::to_string(meldung.ARG.size()));
        return;
    }
    // Control messages are not remembered, so one sent in between does not hide a repeated
    // numbered message from the check above.
    if (!steuer) {
        l.LetzteMeldung = meldung;
        l.HatLetzteMeldung = true;
    }
    const std::uint32_t jetzt = U.TickZahl();
    std::uint32_t nummer = 0;
    if (!steuer) {
        // Counted up before use, so the first packet has number 1 and 0 stays free for control
        // messages. With packets acknowledged up to 20, number 31 is the first to pass the test
        // below, and the age looked up is that of packet 30.
        nummer = ++l.SendeZaehler;
        // More than ten packets unacknowledged, the eleventh for over 10 s: the stream is reset.
        if (nummer > l.QuittiertBis + 10 && PaketAlter(l, l.QuittiertBis + 10, jetzt) > 10000 &&
            jetzt - LetzterResetWunsch > 10000) {
            // The reset is posted as a command and not run here in the middle of a send.
            // LetzterResetWunsch is shared by the lines, so one request per 10 seconds covers them
            // together.
            U.BefehlPosten(BefehlStreamReset, EigenerSitz);
            LetzterResetWunsch = jetzt;
        }
    }
    std::string bytes = PaketBauen(meldung, nummer);
    // Stored before the send is tried. If no route is open now, for instance while the line is
    // being rebuilt, the packet is still there for WiederaufbauSenden.
    if (!steuer) l.SendePuffer.push_back({nummer, jetzt, bytes});
    try {
        // In relay mode the relay status decides. Otherwise the line needs a connected socket, or
        // must be disturbed, in which case SendeDenString can go round through the online client.
        if (VServerModusAktiv) {
            if (l.RelaisStatus == VVerbunden) SendeDenString(leitung, bytes, 1);
        } else if ((l.LeitungsStatus == VVerbunden && SocketVerbunden(leitung)) ||
                   l.LeitungsStatus == VNetzStoerung) {
            SendeDenString(leitung, bytes, 1);
        }
    } catch (const std::exception&) {
        // A failed send waits in the send buffer for the resend.
    }
}

// Takes finished packet bytes and chooses the route: the relay in relay mode, otherwise the socket
// with the online client as a detour, or just the socket when there is no online client.
void TTcp::SendeDenString(int leitung, std::string_view bytes, int quelle) {
    if (U.ProgrammSchliesst() || bytes.empty() || !IstNetzSpiel()) return;
    // Collects a mark for each step passed. It is used in the error log below, where it shows how
    // far a failed send got.
    std::string schritte = "1";
    try {
        const bool gueltig = GueltigeLeitung(leitung);
        if (VServerModusAktiv) {
            schritte += "23";
            if (gueltig) Leitungen[leitung].BytesRelais += bytes.size();
            // The raw packet bytes stand last, after sender and destination, so the fields before
            // them can be split off at the separators.
            U.SendeAnOnlineClient(250, "VSDATA&" + std::to_string(EigenerSitz) + "&" +
                                           std::to_string(leitung) + "&" + std::string(bytes));
        } else if (U.IstOnlineVerbunden()) {
            schritte += "45";
            // The online client finds the receiver by name, so a detour is possible only when the
            // seat's name is already known.
            const bool benannt = gueltig && !SitzNamen[leitung].empty();
            bool umleiten = false;
            if (gueltig && SocketVerbunden(leitung)) {
                schritte += "6";
                const std::uint32_t a = PingTabelle[EigenerSitz][leitung],
                                    b = PingTabelle[leitung][EigenerSitz];
                // A slow line to or from the organiser is bypassed when the mean of both ping
                // directions is over 1000: 900 and 1300 give 1100, so the packet takes the detour.
                // Both values must be known, and the sum is formed in 64 bits so it cannot
                // overflow.
                if (benannt && (EigenerSitz == ServerSitz || leitung == ServerSitz) && a < PingUnbekannt &&
                    b < PingUnbekannt && (static_cast<std::uint64_t>(a) + b) / 2 > 1000) {
                    umleiten = true;
                } else {
                    schritte += "7";
                    TLeitungsSocket& s = *Leitungen[leitung].Socket;
                    // Bytes still waiting in the socket mean the line is stuck, so a packet for a
                    // named seat goes round it instead of queueing behind them.
                    if (benannt && !s.AllesGesendet()) {
                        umleiten = true;
                    } else {
                        schritte += "8";
                        // After a short write the complete packet is sent again by the detour, not
                        // just the missing rest.
                        if (s.Schreiben(bytes) < bytes.size()) {
                            umleiten = true;
                        } else {
                            schritte += "C";
                            Leitungen[leitung].BytesSocket += bytes.size();
                        }
                    }
                }
            } else if (!gueltig || Leitungen[leitung].LeitungsStatus != VGeschlossen) {
                // Reached when there is no connected socket: the online client takes over unless
                // the line is closed, in which case nothing is sent.
                umleiten = true;
            }
            if (umleiten) {
                schritte += "9";
                if (benannt) {
                    Leitungen[leitung].BytesRelais += bytes.size();
                    U.SendeAnOnlineClient(250, "DATA RER&" + std::to_string(EigenerSitz) + "&" +
                                                   std::to_string(leitung) + "&" + SitzNamen[leitung] + "&" +
                                                   std::string(bytes));
                } else {
                    // Without a name there is no address for the detour, so a restart of the relay
                    // is requested. The bytes themselves are not sent; a numbered packet remains
                    // in the send buffer.
                    U.VServerNeustartAnfragen("SendeMeldungAn Reroute=true CheckRoute=false");
                }
            }
        } else if (gueltig && SocketVerbunden(leitung)) {
            schritte += "AB";
            // With no online client there is no detour. A short write is just left out of
            // BytesSocket, and the buffered packet has to be sent again later.
            if (Leitungen[leitung].Socket->Schreiben(bytes) == bytes.size()) {
                schritte += "C";
                Leitungen[leitung].BytesSocket += bytes.size();
            }
        }
        // Counts the bytes offered to the line, whichever route was taken and even if none was
        // open. The counters for socket and relay hold what was handed to each route.
        if (gueltig) {
            schritte += "X";
            Leitungen[leitung].BytesGesamt += bytes.size();
            // Source 2 is the resend from WiederaufbauSenden, so these bytes can be told apart
            // from first sends.
            if (quelle == 2) Leitungen[leitung].BytesWiederaufbau += bytes.size();
        }
    } catch (const std::exception&) {
        U.FehlerLoggen("Sendedenstring A=" + std::to_string(leitung) + " G=" + std::to_string(quelle) +
                       " S=" + schritte + "exc");
    }
}

// ---------------------------------------------------------------- line states

void TTcp::VStatusSetzen(int leitung, VStatus neu, int quelle) {
    // Sets the relay status and the line status together; SpielerStatusSetzen comes here in relay
    // mode. On the organiser a closing line also triggers the check whether the table is empty.
    if (!GueltigeLeitung(leitung)) return;
    try {
        TLeitung& l = Leitungen[leitung];
        if (neu != l.RelaisStatus) {
            Info("a=" + std::to_string(quelle) + " VStatus[" + std::to_string(leitung) + "=" + Name(leitung) +
                 "] : " + VStatusName(l.RelaisStatus) + " -> " + VStatusName(neu));
            l.RelaisStatus = l.LeitungsStatus = neu;
        }
        bool alleWeg = false;
        // Runs even if the line was closed already, so the closing time is renewed and the empty
        // table is checked again.
        if (neu == VGeschlossen) {
            l.SchliessZeit = U.JetztUTC();
            if (EigenerSitz == ServerSitz) {
                Info("Wir sind Server und prüfen, ob alle weg sind.");
                alleWeg = true;
                // Each other seat must be closed. A seat in another state, including VKeinStatus,
                // counts as still there and keeps the table open.
                for (int i = 1; i <= 4; ++i)
                    if (i != EigenerSitz && Leitungen[i].RelaisStatus != VGeschlossen) alleWeg = false;
                Info(alleWeg ? "Alle Clients haben den Tisch nun verlassen." : "... noch Clients am Tisch.");
                // When the organiser closes its own seat, the clients with a connected line are
                // told through the online client, which does not depend on the table's own lines.
                if (leitung == EigenerSitz)
                    for (int i = 2; i <= 4; ++i)
                        if (Leitungen[i].LeitungsStatus == VVerbunden)
                            U.SendeMeldungViaOnline(
                                SitzNamen[i],
                                "VSERVERGESCHLOSSEN&" + std::to_string(EigenerSitz) + "&" + SitzNamen[1]);
            }
        }
        Anzeigen(1);
        // Done after the display is updated. The game is ended by a posted command, and only if
        // AlleGestartet is set; otherwise the empty table stays open.
        if (alleWeg) {
            Info("Alle Clients sind weg => schliessen?");
            if (AlleGestartet) {
                Info("Ja");
                U.Rang4Aufheben();
                U.BefehlPosten(BefehlNetzSpielAbbruch, 0);
            } else {
                Info("Nein");
            }
        }
    } catch (const std::exception&) {
        U.FehlerLoggen("VServerSetSpielerStatus nr=" + std::to_string(leitung) +
                       " a=" + std::to_string(quelle));
    }
}

// In direct mode this changes the line status and leaves the relay status alone. The organiser
// also announces the change and sends the states to the clients.
void TTcp::SpielerStatusSetzen(int leitung, VStatus neu) {
    if (!GueltigeLeitung(leitung)) return;
    if (VServerModusAktiv) {
        VStatusSetzen(leitung, neu, 5);
        return;
    }
    try {
        TLeitung& l = Leitungen[leitung];
        if (neu == l.LeitungsStatus) return;
        // The history grows by one number per change and keeps its last 50 characters: a line
        // connected and then disturbed adds "_1_4".
        l.StatusVerlauf = Letzte(l.StatusVerlauf + "_" + std::to_string(neu), 50);
        const VStatus alt = l.LeitungsStatus;
        l.LeitungsStatus = neu;
        if (EigenerSitz == ServerSitz) {
            // Stays empty except for the start of a disturbance and for the step from disturbance
            // to rebuilding; other changes send no chat text to the players.
            std::string text;
            const std::string eigener = Name(EigenerSitz);
            if (neu == VNetzStoerung)
                text = "Netzstörung auf der Leitung " + eigener + " - " + Name(leitung) + ".\nBitte warten.";
            else if (alt == VNetzStoerung && neu == VWiederaufbau)
                text = "Die Leitung " + eigener + " - " + Name(leitung) + " ist wieder aufgebaut.";
            if (!U.TischRuht()) {
                U.ChatZeileAnzeigen(text);
                if (!text.empty()) U.ChatAnAlleSenden(text);
            }
            // Sent after LeitungsStatus was set, so the clients receive the new value. It goes out
            // even when the table rests and the chat text is held back.
            LeitungsStatusSenden();
        }
        Anzeigen(2);
    } catch (const std::exception&) {
        U.FehlerLoggen("SetSpielerStatus");
    }
}

// The states follow in seat order, each ended by "&": "0&1&1&4&0&" means seats 2 and 3 connected
// and seat 4 disturbed. The receiver reads the first four fields.
void TTcp::LeitungsStatusSenden() {
    std::string text;
    for (int i = 1; i <= 4; ++i) text += std::to_string(Leitungen[i].LeitungsStatus) + "&";
    text += "0&";
    SendenAnAlle(MeldungLeitungsStatus, text);
}

// Takes over the states the organiser sent. If a separator is missing it stops, but fields already
// read stay in force; a field with an unusable number is skipped and the next one is still read.
void TTcp::LeitungsStatusUebernehmen(std::string_view text) {
    std::size_t pos = 0;
    for (int i = 1; i <= 4; ++i) {
        const std::size_t ende = text.find('&', pos);
        if (ende == std::string_view::npos) return;
        const long long s = ZahlOder(text.substr(pos, ende - pos), -1);
        pos = ende + 1;
        if (s < 0 || s > 5) continue;
        TLeitung& l = Leitungen[i];
        // Compared with the last reported value, not with the current one. If 1 was reported, the
        // line then became 4 locally and 1 is reported again, the local 4 stays; a report with a
        // different number overwrites it.
        if (static_cast<VStatus>(s) != l.GemeldeterStatus) {
            l.LeitungsStatus = l.RelaisStatus = l.GemeldeterStatus = static_cast<VStatus>(s);
            l.GemeldetZeit = U.TickZahl();
            Anzeigen(3);
        }
    }
}

// Sets numbering and resend state back to the start, so the next numbered packet is 1 again. It
// leaves the send and receive buffers alone; LeitungGeschlossen empties them first, since old
// packets would carry numbers from the former count.
void TTcp::LeitungZuruecksetzen(int leitung) {
    if (!GueltigeLeitung(leitung)) return;
    TLeitung& l = Leitungen[leitung];
    l.Fehler = {};
    for (auto& f : l.PaketAblage) f = {0, std::string()};
    l.ZuletztAngenommen = l.PeerBestaetigt = l.QuittiertBis = l.SendeZaehler = 0;
    l.NachforderungNummer = l.NachforderungZeit = 0;
    l.NachforderungGesendet = false;
    l.NachsendeStart = l.NachsendeZeit = 0;
    l.LetzteQuittungsZeit = 0;
    // Otherwise the first message after the reset could be taken for a repeat of the last one
    // before it and be dropped.
    l.HatLetzteMeldung = false;
    PingWartenSeit[leitung] = 0;
    SitzVerbunden[leitung] = 0;
}

void TTcp::EmpfangsPufferLeeren(int leitung) {
    if (!GueltigeLeitung(leitung)) return;
    Leitungen[leitung].EmpfangsPuffer.clear();
    // Clearing alone keeps the reserved memory; this asks for it to be given back.
    Leitungen[leitung].EmpfangsPuffer.shrink_to_fit();
    U.InfoPufferAnfuegen("Input Buffer leeren " + std::to_string(leitung));
}

void TTcp::SendePufferLeeren(int leitung) {
    if (!GueltigeLeitung(leitung)) return;
    Leitungen[leitung].SendePuffer.clear();
    U.InfoPufferAnfuegen("Output Buffer leeren");
}

// Sends what is still in the send buffer over the new socket, then marks the line as connected. It
// does nothing unless the line is being rebuilt and the socket is really up.
void TTcp::WiederaufbauSenden(int leitung) {
    if (!GueltigeLeitung(leitung)) return;
    TLeitung& l = Leitungen[leitung];
    if (l.LeitungsStatus != VWiederaufbau || !SocketVerbunden(leitung)) return;
    // The packets are joined in buffer order with their old numbers, then cut without regard to
    // packet borders: 250 bytes go out as 100, 100 and 50.
    std::string alles;
    for (const auto& p : l.SendePuffer) alles += p.Bytes;
    // In pieces: the receiver puts the packets together again.
    for (std::size_t i = 0; i < alles.size(); i += 100)
        SendeDenString(leitung, std::string_view(alles).substr(i, 100), 2);
    // Set after the pieces are out. In direct mode PaketSenden just buffers numbered messages
    // while the line is being rebuilt, so a new one cannot get in between the old ones.
    SpielerStatusSetzen(leitung, VVerbunden);
}

// Notes the error twice: on the line, and in the FFehler fields shared by the lines, where a later
// error replaces an earlier one.
void TTcp::DatenStromFehlerMerken(int leitung, int art, std::uint32_t wert) {
    if (!GueltigeLeitung(leitung)) return;
    Leitungen[leitung].Fehler = {art, wert, U.TickZahl()};
    FFehlerDiesmal = true;
    FFehlerArtDiesmal = art;
    FFehlerWertDiesmal = wert;
}

// Handles a broken data stream: drops the bytes received so far, asks again from the last accepted
// packet and counts the error. Some kinds are also reported to the players.
void TTcp::DatenStromFehlerMelden(int art, int leitung) {
    if (!GueltigeLeitung(leitung)) return;
    TLeitung& l = Leitungen[leitung];
    EmpfangsPufferLeeren(leitung);
    l.Fehlerspur = ("tcp" + std::to_string(leitung) + ",T" + std::to_string(art) + ",P" +
                    std::to_string(l.ZuletztAngenommen + 1) + "*" + l.Fehlerspur)
                       .substr(0, 50);
    // Both requests name the last accepted packet, so the stream continues behind it and nothing
    // already accepted is lost.
    QuittungAnfordern(leitung, l.ZuletztAngenommen, true);
    NachforderungAnfordern(leitung, l.ZuletztAngenommen);
    ++l.FehlerZahl;
    // Kinds outside 1 to 8 have no counter of their own and appear just in the total.
    if (art >= 1 && art <= 8) ++l.FehlerZahlNachArt[art];
    const std::uint32_t jetzt = U.TickZahl();
    // Only kinds 3 and 6 are announced: the first one on a line at once, later ones when more than
    // a minute has passed since the last announcement for that line.
    if ((art == 3 || art == 6) && (!l.FehlerGemeldet || jetzt - l.LetzteFehlerMeldung > 60000)) {
        const int h = l.FehlerZahlNachArt[3] + l.FehlerZahlNachArt[4] + l.FehlerZahlNachArt[6];
        const std::string wer = Name(leitung) + "->" + Name(EigenerSitz);
        std::string text = "Auf der Leitung " + wer + " treten Fehler auf";
        if (VServerRolle == VSKein)
            text += ", welche auf ein Problem auf dem PC von " + Name(leitung) + " oder " +
                    Name(EigenerSitz) + " hindeuten.";
        else
            text += ".";
        U.InfoAnAlle(text);
        Info(text);
        Info(std::to_string(l.FehlerZahl) + " Datenstromfehler aufgetreten auf der Leitung " + wer);
        Info("Hard-/Softwareproblem: " + std::to_string(h));
        // The mean of both directions, added in 64 bits because two 32-bit values could overflow.
        const std::uint64_t ping = (static_cast<std::uint64_t>(PingTabelle[EigenerSitz][leitung]) +
                                    PingTabelle[leitung][EigenerSitz]) /
                                   2;
        Info("Pingzeit : " + std::to_string(ping));
        l.LetzteFehlerMeldung = jetzt;
        l.FehlerGemeldet = true;
    }
}

// Does not empty buffers or counters itself. It marks each other line with error kind 7 and the
// last packet accepted there, then starts the dummy timer, due after one second.
void TTcp::DatenStromReset(const std::string& grund) {
    if (!FBereit) return;
    Info("DatenStromReset " + grund);
    for (int i = 1; i <= 4; ++i) {
        if (i == EigenerSitz) continue;
        Leitungen[i].Fehler = {7, Leitungen[i].ZuletztAngenommen, U.TickZahl()};
        Info("Datenstrom zu TC=" + Name(i) + ", VS=" + Name(i) + " wurde soeben zurückgesetzt - " + grund);
    }
    LetzterStreamReset = U.TickZahl();
    FDummyTimerAn = true;
    FDummyNaechster = LetzterStreamReset + 1000;
}

// Asks the other side to reset too, through the online client if there is one and otherwise by a
// message to the players. The own streams are marked afterwards.
void TTcp::VerbindungZuruecksetzen(const std::string& grund) {
    if (!IstNetzSpiel()) return;
    Info("ResetVerbindung " + grund);
    if (U.IstOnlineVerbunden())
        U.SendeAnOnlineClient(250, "RESET KVONLINE VERBINDUNG");
    else
        SendenAnAlle(MeldungWort, "RST", true);
    DatenStromReset("Reset Verbindung");
}

void TTcp::JetztVerbindungResetten() {
    Info("JetztVerbindungResetten");
    VerbindungZuruecksetzen("VR");
}

// Tells the others that this player's line is closed, both through the online client and over the
// table's lines, since either way may already be down.
void TTcp::LeitungGeschlossenMelden(int grund) {
    try {
        if (EigenerSitz >= 1 && EigenerSitz <= 4) {
            Leitungen[EigenerSitz].SchliessZeit = U.JetztUTC();
            SpielerStatusSetzen(EigenerSitz, VGeschlossen);
            // Position 1 is the own seat, so positions 2 to 4 are the other players.
            for (int p = 2; p <= 4; ++p) {
                const int sitz = PositionSitz[p];
                if (sitz >= 1 && sitz <= 4)
                    U.SendeMeldungViaOnline(SitzNamen[sitz],
                                            "LEITUNG GESCHLOSSEN&" + std::to_string(EigenerSitz) + "&" +
                                                Name(EigenerSitz) + "&" + U.AblaufSpielCode() + "&");
            }
        }
        U.Rang4Entscheid(2);
        SendenAnAlle(MeldungVerbindungBeendet, std::to_string(grund));
        U.VerbindungsBildZeichnen(4);
    } catch (const std::exception&) {
        U.FehlerLoggen("InternetAbbruch grund=" + std::to_string(grund));
    }
}

// ---------------------------------------------------------------- socket events

void TTcp::LeitungVerbunden(int tag) {
    // Runs when a socket has connected, whether it was dialled or accepted. A disturbed line is
    // resumed; other lines are marked connected and, during set-up, the seat is introduced to the
    // table.
    if (!GueltigeLeitung(tag)) return;
    TLeitung& l = Leitungen[tag];
    Info("CLIENT SOCKET " + std::to_string(tag) + " VERBUNDEN!");
    if (!Name(tag).empty()) Info("Socket verbindet mit " + Name(tag));
    // Leftover bytes may be half a packet from the former connection and would be joined to the
    // first bytes of the new one.
    EmpfangsPufferLeeren(tag);
    if (l.LeitungsStatus == VNetzStoerung) {
        // The order matters: with the rebuilding status set, the seat message is buffered behind
        // the older packets in direct mode, and WiederaufbauSenden then sends them together in
        // number order.
        SpielerStatusSetzen(tag, VWiederaufbau);
        SendenAnAlle(MeldungMeinSitz, std::to_string(EigenerSitz));
        WiederaufbauSenden(tag);
    } else {
        SpielerStatusSetzen(tag, VVerbunden);
    }
    l.SchliessZeit = 0;
    if (VerbindungsaufbauLaeuft) {
        if (EigenerSitz == ServerSitz) SocketVerbundenBeiAufbau(tag);
        int markiert = 0;
        for (int i = 1; i <= 4; ++i)
            if (i != EigenerSitz && SitzVerbunden[i]) ++markiert;
        // AnzahlMitspieler counts the others without the own seat, just like the marks counted
        // here. The check is posted and not run inside the socket event.
        if (markiert == AnzahlMitspieler) VerbindungPruefenAnfordern(false);
    }
    if (tag == 1 && EigenerSitz >= 2 && EigenerSitz <= 4) AdresseSenden();
    Anzeigen(5);
    SitzVerbundenAktualisieren(tag);
}

void TTcp::SocketVerbundenBeiAufbau(int leitung) {
    if (U.IstOnlineVerbunden()) U.SendeAnOnlineClient(246, std::to_string(leitung));
    // The client learns first how many play, then who is there, then its seat.
    Senden(leitung, MeldungAnzahlMitspieler, std::to_string(AnzahlMitspieler));
    // Both marks are set before the table is sent, so the new client finds itself and the
    // organiser in it.
    SitzVerbunden[1] = SitzVerbunden[leitung] = 1;
    VerbundeneSenden();
    Senden(leitung, MeldungDeinSitz, std::to_string(leitung));
    // Counts the usable client lines. With two fellow players expected, the first client gets just
    // its own introduction, and the second one makes the count match, so the clients are told that
    // everyone is there.
    int nutzbar = 0;
    for (int i = 2; i <= 4; ++i)
        if (LeitungsZustand(i) == wsConnected) ++nutzbar;
    if (nutzbar == AnzahlMitspieler) {
        VerbundeneSenden();
        for (int i = 2; i <= 4; ++i) Senden(i, MeldungAlleDa, "");
    }
}

// What a lost socket means depends on the status before the loss: a connected line may be
// disturbed and resumed, a line already being repaired is left as it is, and other lines are
// closed for good.
void TTcp::LeitungGeschlossen(int tag) {
    if (!GueltigeLeitung(tag)) return;
    TLeitung& l = Leitungen[tag];
    Info("CLIENT SOCKET " + std::to_string(tag) + " Status:" + SocketZustandName(wsConnected) + "->" +
         SocketZustandName(wsClosed));
    const std::string name = Name(tag);
    switch (l.LeitungsStatus) {
        case VVerbunden:
            U.ChatZeileAnzeigen("INFO: Netzausfall zum PC von " + name);
            if (U.IstOnlineVerbunden()) {
                // With the online client the game can go on, so the line is disturbed and not
                // closed. Its send buffer and counters are kept for the rebuilding.
                SpielerStatusSetzen(tag, VNetzStoerung);
                l.SchliessZeit = U.JetztUTC();
                U.ChatZeileAnzeigen("Du kannst warten bis " + name + " wieder da ist und dann weiterspielen");
                if (EigenerSitz == ServerSitz)
                    U.ChatZeileAnzeigen(
                        "ODER nicht warten und " + name +
                        " vom Spieltisch trennen: Menu \"Didorozi Rava -> Verbindung trennen\"");
                else
                    U.ChatZeileAnzeigen(
                        "ODER das Spiel über das Menu \"Duzo -> Spieltisch verlassen\" beenden.");
                U.ChatZeileAnzeigen(
                    "Falls deine Internetverbindung momentan abgebrochen ist, dann verbinde mit dem "
                    "Internet. Das "
                    "Spiel kann danach fortgesetzt werden.");
                if (EigenerSitz != ServerSitz) {
                    FWiederaufbauTimerAn = true;
                    // The client tries to reconnect after 10 seconds. The organiser starts no
                    // timer, since it is the one being dialled.
                    FWiederaufbauNaechster = U.TickZahl() + 10000;
                }
            } else {
                l.SchliessZeit = U.JetztUTC();
                SpielerStatusSetzen(tag, VGeschlossen);
            }
            break;
        // The line is already under repair, so another lost socket must not announce the failure
        // again or close the line.
        case VNetzStoerung:
        case VWiederaufbau:
            break;
        default:
            l.SchliessZeit = U.JetztUTC();
            SpielerStatusSetzen(tag, VGeschlossen);
            U.Rang4Entscheid(1);
            break;
    }
    EmpfangsPufferLeeren(tag);
    // Buffers and numbering are thrown away only for a closed line. For a disturbed one they are
    // what the rebuilding needs.
    if (l.LeitungsStatus == VGeschlossen) {
        SendePufferLeeren(tag);
        LeitungZuruecksetzen(tag);
        if (EigenerSitz == ServerSitz) {
            SitzVerbunden[tag] = 0;
            VerbundeneSenden();
        } else if (tag == 1) {
            SitzVerbunden.fill(0);
        }
    }
    // During the set-up a client without the online client tries its line again.
    if (VerbindungsaufbauLaeuft && !U.IstOnlineVerbunden() && tag < EigenerSitz && !l.ZielAdresse.empty()) {
        // ConnectenMit counts the tries, so with the default of 3 there are no further attempts
        // after the third. The target is the one ConnectenMit stored on the line.
        const int max = static_cast<int>(ZahlOder(U.Einstellung("Internet", "MaxConnectVersuche", "3"), 3));
        if (l.Versuche < max) ConnectenMit(tag, l.ZielAdresse, std::to_string(l.ZielPort));
    }
    bool nutzbar = false;
    for (int i = 1; i <= 4; ++i)
        if (i != EigenerSitz && LeitungsZustand(i) == wsConnected) nutzbar = true;
    // A disturbed line counts as connected here, so the online client is told only when no line is
    // left that could be resumed.
    if (!nutzbar && !VerbindungsaufbauLaeuft && U.IstOnlineVerbunden()) U.SendeAnOnlineClient(219, "");
    Anzeigen(6);
    SitzVerbundenAktualisieren(tag);
}

// The bytes may hold part of a packet or several; PaketEmpfangen gets them as they arrive.
void TTcp::LeitungDaten(int tag, std::string_view bytes) {
    // Bytes of a socket that serves no line are dropped.
    if (!GueltigeLeitung(tag)) return;
    Leitungen[tag].BytesEmpfangenSocket += bytes.size();
    PaketEmpfangen(tag, bytes, 5);
}

// Handles a caller at the listening socket. During set-up it gets a free seat; later it is
// accepted only for the line that was announced as being rebuilt.
void TTcp::VerteilerVerbindung() {
    if (!FVerteiler) return;
    if (!FBereit) {
        // An unwanted caller is accepted and closed at once, so it does not stay waiting at the
        // listening socket.
        if (auto s = FVerteiler->Annehmen(0)) s->Schliessen();
        return;
    }
    try {
        Info("Verteiler Session Available");
        if (VerbindungsaufbauLaeuft) {
            Info("Verbindungsaufbau läuft");
            // The value 5 means no free line. The search runs downwards, so the first caller gets
            // seat 4, the second 3 and the third 2.
            int n = 5;
            for (int i = 4; i >= 2; --i)
                if (!Leitungen[i].Socket || Leitungen[i].Socket->Zustand() == wsClosed) {
                    n = i;
                    break;
                }
            Info("Verteiler Nummer " + std::to_string(n));
            if (n == 5) {
                Info("Verteilerproblem; alle Sockets aufgebraucht.");
                if (auto s = FVerteiler->Annehmen(0)) s->Schliessen();
                Info("Verteiler Socket Schliessen");
                return;
            }
            Info("Verteiler Nummer " + std::to_string(n) + " schliessen.");
            if (Leitungen[n].Socket) Leitungen[n].Socket->Schliessen();
            Info("Verteiler duplizieren.");
            Leitungen[n].Socket = FVerteiler->Annehmen(n);
            NeueLeitung = n;
            // Accepting can fail and leave the line without a socket; the connected event is then
            // not raised.
            if (Leitungen[n].Socket) LeitungVerbunden(n);
            return;
        }
        Info("Verteiler Next Client " + std::to_string(WiederaufbauLeitung));
        // The expected line was set by SendeListenPort. Without such an announcement it is -1, and
        // the caller is turned away at the end.
        const int w = WiederaufbauLeitung;
        if (GueltigeLeitung(w)) {
            if (Leitungen[w].Socket) Leitungen[w].Socket->Schliessen();
            EmpfangsPufferLeeren(w);
            if (Leitungen[w].LeitungsStatus == VNetzStoerung) {
                Info("Leitung wieder aufbauen");
                Leitungen[w].Socket = FVerteiler->Annehmen(w);
                // One announcement lets in one caller; the next rebuilding needs a new one.
                WiederaufbauLeitung = -1;
                if (Leitungen[w].Socket) LeitungVerbunden(w);
                return;
            }
        }
        if (auto s = FVerteiler->Annehmen(0)) s->Schliessen();
    } catch (const std::exception&) {
        U.FehlerLoggen("VerteilerSessionAvailable");
    }
}

// ---------------------------------------------------------------- set-up

void TTcp::VerbindungBereitMachen() {
    // Set first, because LeitungsZustand reports each line as closed until then. The two timers
    // set below are not touched by StartEinstellungen.
    FBereit = true;
    NetzSpielAktiv = true;
    const std::uint32_t jetzt = U.TickZahl();
    FResendNaechster = jetzt + 5000;
    FPingNaechster = jetzt + 27000;
    StartEinstellungen(0, false);
}

// Closes and releases the sockets. StartEinstellungen has to create new ones before the connection
// can be used again.
void TTcp::VerbindungBeenden() {
    for (int i = 1; i <= 4; ++i)
        if (Leitungen[i].Socket) {
            Leitungen[i].Socket->Schliessen();
            Leitungen[i].Socket.reset();
        }
    if (FVerteiler) {
        FVerteiler->Schliessen();
        FVerteiler.reset();
    }
    FBereit = false;
    NetzSpielAktiv = false;
    FDummyTimerAn = FWiederaufbauTimerAn = false;
    VerbindungsaufbauLaeuft = false;
    // Called for its side effect: with the flags now cleared, direct mode reports no game and the
    // menu is switched back.
    IstNetzSpiel();
}

// Clears numbering, buffers, pings and seat marks for a new table. Sockets, names and line states
// are left to StartEinstellungen.
void TTcp::InetVarReset() {
    Info("InetVarReset Start");
    SitzVerbunden.fill(0);
    // Until a seating order is known, seat and position are the same number.
    for (int i = 0; i <= 4; ++i) SitzPosition[i] = PositionSitz[i] = i;
    BefehleAnnehmen = true;
    AkzeptiereNurReset = false;
    for (auto& z : PingTabelle) z.fill(0);
    PingWartenSeit.fill(0);
    LetzterPingStand.clear();
    FKkrGesendet = false;
    SpeicherProzent.fill(1 << 30);
    const std::uint32_t jetzt = U.TickZahl();
    for (int i = 1; i <= 4; ++i) {
        TLeitung& l = Leitungen[i];
        l.Fehler = {};
        l.EmpfangsPuffer.clear();
        l.SendePuffer.clear();
        for (auto& f : l.PaketAblage) f = {0, std::string()};
        l.ZuletztAngenommen = l.PeerBestaetigt = l.QuittiertBis = l.SendeZaehler = 0;
        l.NachforderungNummer = l.NachforderungZeit = l.NachsendeStart = l.NachsendeZeit = 0;
        l.NachforderungGesendet = false;
        l.LetzterPufferKopf = l.LetzteQuittungErneuert = 0;
        l.HatLetzteMeldung = false;
        // So the first report from the organiser with a real state differs from the stored one and
        // is taken over.
        l.GemeldeterStatus = VKeinStatus;
        AnkunftsZeit[i] = jetzt;
    }
    Info("InetVarReset End");
}

// Brings everything to the state before a table is formed and starts listening. With
// socketsBehalten the existing sockets survive; otherwise each line gets a fresh one.
void TTcp::StartEinstellungen(int aufrufer, bool socketsBehalten) {
    try {
        InetVarReset();
        for (int i = 1; i <= 4; ++i) {
            TLeitung& l = Leitungen[i];
            l.LetzteEmpfangsZeit = l.LetzteDatenZeit = l.LueckeNummer = l.LueckeZeit = 0;
            l.BytesGesamt = l.BytesSocket = l.BytesRelais = l.BytesWiederaufbau = 0;
            l.BytesEmpfangenSocket = l.BytesEmpfangenOnline = 0;
            l.FehlerZahl = 0;
            l.FehlerZahlNachArt.fill(0);
            l.FehlerGemeldet = false;
            SpielerStatusSetzen(i, VKeinStatus);
            // Both calls are needed: the one before sets the line status in direct mode, and this
            // one sets the relay status, touching the line status only if the relay status
            // changes.
            VStatusSetzen(i, VKeinStatus, 1);
        }
        FDummyTimerAn = FWiederaufbauTimerAn = false;
        // Must be 0 before the listening starts below, because VerteilerGehAufListen moves the
        // phase on only from 0.
        VerbindungsPhase = 0;
        WiederaufbauLeitung = -1;
        FSitzPositionGesetzt = false;
        SitzordnungFest = false;
        SitzordnungText.clear();
        FErsteMeldungGesendet = false;
        AlleVerbunden = false;
        // At most three others can be marked, so 99 cannot match and the set-up does not finish
        // before the real number is known.
        AnzahlMitspieler = 99;
        // Neither of the two roles: AlsOrganisatorWarten sets 0 and AlsClientVerbinden sets 1.
        VerbindungsRolle = 2;
        if (FVerteiler) FVerteiler->Schliessen();
        BasisPort = static_cast<int>(ZahlOder(U.Einstellung("Internet", "Basis Port", "8000"), 8000));
        // Written back as a number, so a missing or unreadable setting is replaced by the default
        // 8000.
        U.EinstellungSchreiben("Internet", "Basis Port", std::to_string(BasisPort));
        VerteilerGehAufListen(1);
        for (int i = 1; i <= 4; ++i) {
            SitzNamen[i].clear();
            SitzOnlineName[i].clear();
            SitzAdressen[i].clear();
            TLeitung& l = Leitungen[i];
            l.ZielAdresse.clear();
            l.ZielPort = l.Versuche = 0;
            if (!socketsBehalten) {
                if (l.Socket) l.Socket->Schliessen();
                l.Socket = FFabrik.NeueLeitung(i, *this);
            }
        }
        // Reset near the end, since the steps above may still compare it. With seat 0
        // MeldungAnSitz drops messages until a seat is assigned.
        EigenerSitz = 0;
        NetzSpielAktiv = true;
    } catch (const std::exception&) {
        NetzSpielAktiv = false;
        U.FehlerLoggen("StartEinstellungen (tcp) a=" + std::to_string(aufrufer));
    }
}

// With several adapters the one from the settings is used only if the PC still has that address;
// otherwise the first one is taken. Without an address it falls back to the loopback address.
std::string TTcp::LokaleAdresse() {
    const std::vector<std::string> adressen = U.LokaleAdressen();
    if (adressen.empty()) return "127.0.0.1";
    if (adressen.size() == 1) return adressen.front();
    const std::string gewaehlt = U.Einstellung("LANIP", "AdapterIP", "");
    if (std::find(adressen.begin(), adressen.end(), gewaehlt) != adressen.end()) return gewaehlt;
    return adressen.front();
}

// Any value but "0" means listening and dialling on all adapters; "0" ties the sockets to the
// address chosen by LokaleAdresse.
std::string TTcp::VerbindungsAdresse() {
    return U.Einstellung("LANIP", "Default", "1") != "0" ? "0.0.0.0" : LokaleAdresse();
}

// Looks for a free port and listens there. If that succeeds the first time after a reset, it also
// moves the set-up to phase 1 and, in the online organiser role, starts it.
void TTcp::VerteilerGehAufListen(int grund) {
    try {
        if (FVerteiler) FVerteiler->Schliessen();
        if (VServerRolle == VSServer)
            Info("VerteilerGehAufListen Wir sind VServer => Socket geht nicht auf Listen");
        if (VServerRolle == VSClient)
            Info("VerteilerGehAufListen Wir sind VClient => Socket geht nicht auf Listen");
        // In relay mode nobody dials this PC, so the socket closed above stays closed.
        if (VServerRolle != VSKein || VServerModusAktiv) return;
        if (!FVerteiler) FVerteiler = FFabrik.NeuerVerteiler(*this);
        // Reason 3 takes the port chosen by the user, other reasons the one from the settings. The
        // text is cut to four characters.
        VerteilerPort =
            (grund == 3 ? GewaehlterPort : U.Einstellung("Internet", "Basis Port", "8000")).substr(0, 4);
        FVerteilerAdresse = VerbindungsAdresse();
        std::string fehler;
        // Each failure tries the next number, so from 8000 the last try is 8099. After that the
        // user is asked to change the base port.
        for (int versuch = 0; versuch < 100; ++versuch) {
            FVerteiler->Schliessen();
            Info("*** Listen " + FVerteilerAdresse + ":" + VerteilerPort);
            const int port = static_cast<int>(ZahlOder(VerteilerPort, -1));
            if (port >= 0 && port <= 65535 && FVerteiler->Lauschen(FVerteilerAdresse, port)) {
                NeueLeitung = 2;
                ListenPortText = std::to_string(FVerteiler->Port());
                // Listening again later must not throw a set-up that has gone further back to
                // phase 1.
                if (VerbindungsPhase == 0) {
                    VerbindungsPhase = 1;
                    if (OnlineOrganisatorRolle) {
                        Info("Unser " + U.ProduktName() + " Server ist nun auf Listen.");
                        VerbindungsaufbauLaeuft = true;
                        U.FensterMeldungPosten(WM_ONLINEBEFEHL, 1);
                    }
                }
                return;
            }
            fehler = FVerteiler->Fehler();
            // An unreadable port counts as 0 here and goes on with 1. The text stays at four
            // digits, so 9999 is followed by 1000.
            VerteilerPort = std::to_string(std::max(port, 0) + 1).substr(0, 4);
        }
        std::string text =
            "Verbindungs-Fehler (Starteinstellungen).\r\n\r\nEs konnte kein freier Listenport gefunden "
            "werden.\r\nÄndern Sie den Basisport (momentan " +
            std::to_string(BasisPort) +
            ") und versuchen\r\nSie es erneut.\r\n\r\nDen Wert des Basisports finden Sie im Menu "
            "\"Didorozi Rava -> Optionen\".";
        if (!fehler.empty()) text += "\r\n\r\n" + fehler;
        U.FehlerBox(text);
    } catch (const std::exception&) {
        U.FehlerLoggen("VerteilerGehAufListen grund=" + std::to_string(grund));
    }
}

void TTcp::VerteilerSchliessen() {
    if (FVerteiler) FVerteiler->Schliessen();
}

// Lines still in VKeinStatus were not in use and are not marked as closed, so the empty-table
// check is not started for them.
void TTcp::AlleLeitungenSchliessen() {
    for (int i = 1; i <= 4; ++i) {
        TLeitung& l = Leitungen[i];
        if (l.Socket && l.Socket->Zustand() != wsClosed) l.Socket->Schliessen();
        if (l.LeitungsStatus != VKeinStatus && l.LeitungsStatus != VGeschlossen)
            VStatusSetzen(i, VGeschlossen, 9);
    }
}

// True does not mean connected: it means the attempt has begun, or none is needed because of relay
// mode or because some line already has a connected socket. The outcome arrives later as a socket
// event.
bool TTcp::ConnectenMit(int leitung, const std::string& adresse, const std::string& port) {
    if (VServerModusAktiv) return true;
    if (!GueltigeLeitung(leitung)) return false;
    try {
        Info("ConnectenMit Nr=" + std::to_string(leitung) + ": A=" + adresse + " P=" + port);
        for (int i = 1; i <= 4; ++i)
            if (SocketVerbunden(i)) return true;
        TLeitung& l = Leitungen[leitung];
        if (l.Socket) l.Socket->Schliessen();
        if (!l.Socket) l.Socket = FFabrik.NeueLeitung(leitung, *this);
        const int p = static_cast<int>(ZahlOder(port, -1));
        if (p < 0 || p > 65535) return false;
        Info("*** Connect " + adresse + ":" + port);
        // Kept so that LeitungGeschlossen can dial the same target again during set-up.
        l.ZielAdresse = adresse;
        l.ZielPort = p;
        ++l.Versuche;
        l.Socket->Verbinden(adresse, p, VerbindungsAdresse());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// EigenerSitz has to be set before the seating is worked out. The number of fellow players is
// forced into 1 to 3, so 0 becomes 1 and 5 becomes 3.
void TTcp::AlsOrganisatorWarten(int anzahlMitspieler) {
    VerbindungsRolle = 0;
    EigenerSitz = ServerSitz;
    AnzahlMitspieler = std::clamp(anzahlMitspieler, 1, 3);
    VerbindungsaufbauLaeuft = true;
    VerbindungsPhase = 3;
    SitzNamen[1] = U.SpielerName(1).substr(0, 14);
    SitzPositionInit(ServerSitz);
    Anzeigen(7);
}

void TTcp::AlsClientVerbinden(const std::string& adresse, const std::string& port) {
    VerbindungsRolle = 1;
    VerbindungsaufbauLaeuft = true;
    VerbindungsPhase = 2;
    ConnectenMit(1, adresse, port);
}

// Unlike ConnectenMit this neither stores the target nor counts the try, so the automatic redial
// in LeitungGeschlossen does not use this address.
void TTcp::ClientVerbindeMit(const std::string& adresse, const std::string& port) {
    Info("ClientVerbindeMit - Wir sind Client und erhalten CLIENT CONNECT : " + adresse + ":" + port);
    try {
        TLeitung& l = Leitungen[1];
        const int z = l.Socket ? l.Socket->Zustand() : wsClosed;
        // A repeated request must not break off an attempt that is running or a line that is
        // already up.
        if (z == wsConnecting || z == wsConnected) {
            Info("ClientVerbindeMit " + adresse + ":" + port + " " + SocketZustandName(z));
            return;
        }
        Info("Jetzt verbinden!");
        if (l.Socket) l.Socket->Schliessen();
        if (!l.Socket) l.Socket = FFabrik.NeueLeitung(1, *this);
        const int p = static_cast<int>(ZahlOder(port, -1));
        if (p < 0 || p > 65535) return;
        Info("*** Connect " + adresse + ":" + port);
        l.Socket->Verbinden(adresse, p, VerbindungsAdresse());
    } catch (const std::exception&) {
        // The online client asks again.
    }
}

// Answers a request for the listening port and remembers which line will call, so that
// VerteilerVerbindung lets that caller in.
void TTcp::SendeListenPort(const std::string& a, const std::string& leitungText) {
    if (VServerRolle != VSKein) return;
    const int w = static_cast<int>(ZahlOder(leitungText, -1));
    const std::uint32_t jetzt = U.TickZahl();
    if (WiederaufbauLeitung != -1 && WiederaufbauLeitung != w && FListenGeantwortet &&
        jetzt - FLetzteListenAntwort <= 10000)
        return;
    FLetzteListenAntwort = jetzt;
    FListenGeantwortet = true;
    WiederaufbauLeitung = w;
    if (FBereit && FVerteiler)
        U.SendeAnOnlineClient(232, a + "&" + leitungText + "&" + std::to_string(FVerteiler->Port()));
}

// With base port 8000 the text is "8000&8013&8014".
void TTcp::SendeBasisPorts() {
    const int p = static_cast<int>(ZahlOder(U.Einstellung("Internet", "Basis Port", "8000"), 8000));
    U.SendeAnOnlineClient(227,
                          std::to_string(p) + "&" + std::to_string(p + 13) + "&" + std::to_string(p + 14));
    U.JetztVielleichtUpdaten();
}

void TTcp::AdresseSenden() {
    // A late answer to message 25 does not take back a finished set-up.
    if (VerbindungsPhase < 5) VerbindungsPhase = 4;
    Senden(ServerSitz, MeldungAdresse, LokaleAdresse());
}

// Posted to the window, so the check runs after the current socket event has finished its work.
// The flag travels as 1 or 0.
void TTcp::VerbindungPruefenAnfordern(bool organisatorInitiative) {
    U.FensterMeldungPosten(WM_VERBINDUNGSPRUEFUNG, organisatorInitiative ? 1 : 0);
}

// Finishes the set-up once the marked seats match the expected number. AlleVerbunden makes sure
// this happens once per table, however often the check is requested.
void TTcp::AlleVerbundenPruefen(bool organisatorInitiative) {
    try {
        int markiert = 0;
        for (int i = 1; i <= 4; ++i)
            if (i != EigenerSitz && SitzVerbunden[i]) ++markiert;
        // The organiser starts with the players present, so the expected number becomes the number
        // marked and the comparison below holds.
        if (organisatorInitiative) AnzahlMitspieler = markiert;
        if (markiert != AnzahlMitspieler || AlleVerbunden) return;
        if (organisatorInitiative) {
            // The clients still expect the old number, so they get the new one before being told
            // that everyone is there.
            SendenAnAlle(MeldungAnzahlMitspieler, std::to_string(AnzahlMitspieler));
            VerbundeneSenden();
            for (int i = 2; i <= 4; ++i) Senden(i, MeldungAlleDa, "");
            SendenAnAlle(MeldungVerbindungFertig, "");
        }
        AlleVerbunden = true;
        // From here LeitungsZustand goes by the line status, so a later disturbance no longer
        // makes a seat disappear.
        VerbindungsaufbauLaeuft = false;
        if (EigenerSitz >= 1 && EigenerSitz <= 4) {
            SendenAnAlle(MeldungName, SitzNamen[EigenerSitz]);
            // Converted before the cut, so the limit of 12 applies to the ANSI text and does not
            // split a UTF-8 sequence.
            SitzOnlineName[EigenerSitz] = common::Utf8ZuAnsi(U.OnlineName()).substr(0, 12);
            SendenAnAlle(MeldungOnlineName, SitzOnlineName[EigenerSitz]);
        }
        VerbindungsPhase = 5;
        if (EigenerSitz != ServerSitz) Senden(ServerSitz, MeldungVerbundenBestaetigt, "");
        U.VerbindungFertig();
        const bool organisator = EigenerSitz == ServerSitz;
        if (U.IstOnlineVerbunden()) {
            U.FensterMeldungPosten(WM_ONLINEBEFEHL, 7);
            U.StatusBox(organisator ? "Alle Verbindungen sind aufgebaut. Wähle ein Spiel aus dem Menu Duzo."
                                    : "Alle Verbindungen sind aufgebaut. Das Spiel kann beginnen.");
        } else {
            U.StatusBox(organisator ? "Ihr PC ist Server. Wählen Sie ein Spiel aus dem Menu Duzo!"
                                    : "Alle Verbindungen sind aufgebaut. Das Spiel kann beginnen.");
        }
        U.VerbindungsBildZeichnen(8);
    } catch (const std::exception&) {
        U.FehlerLoggen("SindNunAlleDaFrageEff");
    }
}

// Swaps the sockets of two lines; status, counters and buffers stay with their line number. An
// unreadable number, the same line or an invalid line changes nothing.
void TTcp::LeitungenTauschen(int leitung, std::string_view text) {
    const long long k = ZahlOder(text, -1);
    if (k == -1 || k == leitung || !GueltigeLeitung(leitung) || !GueltigeLeitung(static_cast<int>(k))) return;
    std::swap(Leitungen[leitung].Socket, Leitungen[k].Socket);
    // Socket events name their line by this tag, so without the change they would be booked on the
    // old line.
    if (Leitungen[leitung].Socket) Leitungen[leitung].Socket->TagSetzen(leitung);
    if (Leitungen[k].Socket) Leitungen[k].Socket->TagSetzen(static_cast<int>(k));
}

// The default seating puts the own seat at position 1 and the others after it in turn. For own
// seat 3, seats 3, 4, 1, 2 get positions 1, 2, 3, 4. A second call has no effect, so it cannot
// undo an order already set.
void TTcp::SitzPositionInit(int eigenerSitz) {
    if (FSitzPositionGesetzt || eigenerSitz < 1 || eigenerSitz > 4) return;
    FSitzPositionGesetzt = true;
    for (int i = 1; i <= 4; ++i) SitzPosition[((eigenerSitz - 1 + i - 1) % 4) + 1] = i;
    PositionSitzNeu();
}

// Builds the reverse table. A position outside 1 to 4 is skipped, which leaves the old entry in
// place.
void TTcp::PositionSitzNeu() {
    for (int sitz = 1; sitz <= 4; ++sitz)
        if (SitzPosition[sitz] >= 1 && SitzPosition[sitz] <= 4) PositionSitz[SitzPosition[sitz]] = sitz;
}

// Draws one of the six orders in which seats 2 to 4 can sit around seat 1, then turns it until the
// own seat has position 1. Without a valid own seat the order is returned unturned.
std::array<int, 5> SitzordnungZiehen(int zeile, int eigenerSitz) {
    static constexpr int kZiehung[6][3] = {{2, 3, 4}, {2, 4, 3}, {3, 2, 4}, {3, 4, 2}, {4, 2, 3}, {4, 3, 2}};
    // Brings negative numbers into range as well: -1 gives 5.
    const int k = ((zeile % 6) + 6) % 6;
    std::array<int, 5> p{0, 1, kZiehung[k][0], kZiehung[k][1], kZiehung[k][2]};
    if (eigenerSitz < 1 || eigenerSitz > 4) return p;
    // Each entry takes the next one's value until the own seat has position 1.
    for (int n = 0; n < 4 && p[static_cast<std::size_t>(eigenerSitz)] != 1; ++n) {
        // The first value is kept and goes to the end. For row 1 and own seat 3 the order 1,2,4,3
        // becomes 2,4,3,1 and then 4,3,1,2, where seat 3 has position 1.
        const int erste = p[1];
        for (int i = 1; i < 4; ++i) p[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i + 1)];
        p[4] = erste;
    }
    return p;
}

// The own seat comes first, then the positions of seats 1 to 4: seat 3 with 4,3,1,2 gives "34312".
std::string SitzordnungsText(int eigenerSitz, const std::array<int, 5>& sitzPosition) {
    std::string text = std::to_string(eigenerSitz);
    for (int i = 1; i <= 4; ++i) text += std::to_string(sitzPosition[static_cast<std::size_t>(i)]);
    return text;
}

void TTcp::SendeSitzordnung(const std::string& text) {
    SendenAnAlle(MeldungSitzordnung, text);
}

// Takes a received order and turns it so that the own seat is at position 1. The first character
// is stored but not used in the calculation. A text that breaks the rules leaves the present order
// unchanged.
void TTcp::SitzordnungUebernehmen(std::string_view text) {
    // Four positions 1..4, each once: anything else would leave a position without its seat.
    std::array<int, 5> d{};
    std::array<bool, 5> belegt{};
    if (text.size() < 5 || EigenerSitz < 1 || EigenerSitz > 4) return;
    for (int i = 1; i <= 4; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (c < '1' || c > '4' || belegt[static_cast<std::size_t>(c - '0')]) return;
        belegt[static_cast<std::size_t>(c - '0')] = true;
        d[static_cast<std::size_t>(i)] = c - '0';
    }
    // Set after the check of the whole text, so a bad order leaves no half-changed seating.
    SitzordnungFest = true;
    SitzordnungText = std::string(text.substr(0, 5));
    // The shift that brings the own seat to 5, which wraps to 1. With "11243" and own seat 3 the
    // shift is 5 - 4 = 1, and seats 1 to 4 get positions 2, 3, 1, 4.
    const int r = 5 - d[static_cast<std::size_t>(EigenerSitz)];
    for (int i = 1; i <= 4; ++i) {
        int p = d[static_cast<std::size_t>(i)] + r;
        if (p > 4) p -= 4;
        SitzPosition[static_cast<std::size_t>(i)] = p;
        PositionSitz[static_cast<std::size_t>(p)] = i;
    }
    // Keeps a later SitzPositionInit from replacing the received order with the default one.
    FSitzPositionGesetzt = true;
    U.VerbindungsStatusZeigen();
}

}  // namespace duzo::network
