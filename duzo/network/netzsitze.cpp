/*
 * Exchanges the names and the program, protocol and automatic-play versions of the seats at a
 * networked table. A client that learns its seat reports its program version to the organiser and
 * its version set to all; the organiser stores each report and, once the connected seats are
 * complete, sends out one list. Names take a similar way: a client tells the organiser, who passes
 * the name on under the client's seat. The version arrays are indexed by link seat, and each
 * outgoing message reads the own entry, so that has to be set first.
 */
#include "duzo/network/netzsitze.h"

#include <string_view>

#include "common/texte.h"
#include "duzo/network/abweisung.h"
#include "duzo/network/tcp.h"

namespace duzo::network {

namespace {

// A version text as the tables keep it: one line, short.
std::string Kurz(std::string_view text) {
    // "&" is dropped because it separates the fields of the version messages: a version containing
    // one would shift the fields after it.
    std::string s;
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\0' && c != '&') s += c;
    if (s.size() > 30) s.resize(30);
    return s;
}

}  // namespace

void TNetzSitze::Abweisen(const NEWmeldtype& m, const std::string& grund) {
    ++Abgewiesen;
    U.InfoKanalSenden(AbweisungsText(m, grund), 140);
}

bool TNetzSitze::MeldungVerarbeiten(const NEWmeldtype& m) {
    switch (m.M) {
        case MeldungDeinSitz:
            // The organiser gave this client its seat: the client tells its versions.
            if (!T.IstServer() && m.V == TTcp::ServerSitz && IstSitz(T.EigenerSitz)) SendeProgrammVersion();
            return false;
        case MeldungProtokollVersion:
            if (!IstSitz(m.V)) return true;
            // The check below compares the two versions as text, character by character. That
            // gives the right order as long as both have the fixed form with a leading zero:
            // "04.00" is greater than "03.99".
            ProtokollVersion[m.V] = Kurz(std::string_view(m.ARG).substr(0, 10));
            U.SitzeGeaendert();
            // A seat whose protocol is newer than this program's cannot be followed: play ends.
            if (m.V != T.EigenerSitz && ProtokollVersion[m.V] > kProtokollVersion) U.NetzSpielAbbrechen(4);
            return true;
        case MeldungNamenswechsel:
            // A client's new name goes to the organiser only.
            if (!T.IstServer() || !IstSitz(m.V) || m.V == T.EigenerSitz) {
                Abweisen(m, "Organisator");
                return true;
            }
            NameEmpfangen(m);
            return true;
        case MeldungNameVerteilt:
            // The link takes it only from the organiser's line; the sender field names the seat.
            if (!IstSitz(m.V)) return true;
            // A client's own name comes back to it through the organiser; SendeSpielerName has
            // stored it already.
            if (m.V != T.EigenerSitz) NameEmpfangen(m);
            return true;
        case MeldungProgrammVersion:
            if (!T.IstServer() || !IstSitz(m.V) || m.V == T.EigenerSitz) {
                Abweisen(m, "Sitz");
                return true;
            }
            ProgrammVersion[m.V] = Kurz(m.ARG);
            U.SitzeGeaendert();
            // Tried after each report; it sends nothing until the last connected seat has a
            // version.
            ProgrammVersionenVerteilen();
            return true;
        case MeldungProgrammVersionen: {
            if (T.IstServer() || m.V != TTcp::ServerSitz) {
                Abweisen(m, "Organisator");
                return true;
            }
            std::string_view rest = m.ARG;
            for (int s = 1; s <= 4; ++s) {
                const std::size_t a = rest.find('&');
                // Fields are taken by place, seat 1 first. If the list ends early, rest is empty
                // and the remaining seats get an empty version.
                ProgrammVersion[s] = Kurz(rest.substr(0, a));
                rest = a == std::string_view::npos ? std::string_view() : rest.substr(a + 1);
            }
            U.SitzeGeaendert();
            return true;
        }
        case MeldungWort:
            // Other words share this message number and are left to the handlers that follow.
            if (m.ARG.rfind("VSV", 0) != 0) return false;
            TcpVarsEmpfangen(m, m.ARG.substr(3));
            return true;
        default:
            return false;
    }
}

// A seat's versions: only its own (or relayed by the organiser); an empty field keeps the known one.
void TNetzSitze::TcpVarsEmpfangen(const NEWmeldtype& m, const std::string& daten) {
    U.InfoKanalSenden("INSetzeTCPVars " + Kurz(std::string_view(daten).substr(0, 60)), 64);
    std::string_view rest = daten;
    std::string felder[4];
    // The fields are seat, program, protocol and automatic-play version, as SendeTcpVars joins
    // them: "3&1.2&03.99&5" sets the three versions of seat 3.
    for (auto& f : felder) {
        const std::size_t a = rest.find('&');
        f = Kurz(rest.substr(0, a));
        rest = a == std::string_view::npos ? std::string_view() : rest.substr(a + 1);
    }
    const long long sitz = ZahlOder(felder[0], -1);
    // The own seat is refused even from the organiser, so a message cannot overwrite what
    // EigeneVersionenSetzen stored.
    if (!IstSitz(sitz) || (sitz != m.V && m.V != TTcp::ServerSitz) || sitz == T.EigenerSitz)
        return Abweisen(m, "Sitz");
    if (!felder[1].empty()) ProgrammVersion[sitz] = felder[1];
    if (!felder[2].empty()) ProtokollVersion[sitz] = felder[2].substr(0, 10);
    if (!felder[3].empty()) AutoSpielVersion[sitz] = felder[3].substr(0, 10);
    U.InfoKanalSenden(T.SitzNamen[sitz], 65);
    U.SitzeGeaendert();
}

// A seat's new name, trimmed and cut as the link keeps names; the organiser hands it on to all.
void TNetzSitze::NameEmpfangen(const NEWmeldtype& m) {
    std::string name = Kurz(common::Getrimmt(m.ARG));
    if (name.size() > 14) name.resize(14);
    if (name.empty()) return;
    T.SitzNamen[m.V] = name;
    U.SitzNameGeaendert(m.V, name);
    U.SitzeGeaendert();
    // The message is built with the client's seat as sender, since receivers take the seat from
    // there. A name that arrived as MeldungNameVerteilt is not sent on again.
    if (m.M == MeldungNamenswechsel) T.MeldungAnAlle(MeldungBauen(m.V, MeldungNameVerteilt, name), false);
}

void TNetzSitze::SendeSpielerName(const std::string& name) {
    if (!IstSitz(T.EigenerSitz) || !T.IstNetzSpiel()) return;
    std::string n = Kurz(common::Getrimmt(name));
    if (n.size() > 14) n.resize(14);
    if (n.empty()) return;
    // Stored at once, because the copy the organiser hands back is skipped on receipt.
    T.SitzNamen[T.EigenerSitz] = n;
    if (T.IstServer())
        T.SendenAnAlle(MeldungNameVerteilt, n);
    else
        T.Senden(TTcp::ServerSitz, MeldungNamenswechsel, n);
}

void TNetzSitze::SendeProtokollVersion() {
    if (!IstSitz(T.EigenerSitz) || !T.IstNetzSpiel()) return;
    ProtokollVersion[T.EigenerSitz] = kProtokollVersion;
    T.SendenAnAlle(MeldungProtokollVersion, kProtokollVersion);
}

void TNetzSitze::EigeneVersionenSetzen() {
    if (!IstSitz(T.EigenerSitz)) return;
    ProgrammVersion[T.EigenerSitz] = Kurz(U.EigeneProgrammVersion());
    ProtokollVersion[T.EigenerSitz] = kProtokollVersion;
    AutoSpielVersion[T.EigenerSitz] = kAutoSpielVersion;
}

void TNetzSitze::SendeProgrammVersion() {
    if (!IstSitz(T.EigenerSitz)) return;
    // Must come before sending: both messages below read the own entries of the version arrays.
    EigeneVersionenSetzen();
    T.Senden(TTcp::ServerSitz, MeldungProgrammVersion, ProgrammVersion[T.EigenerSitz]);
    SendeTcpVars();
    U.SitzeGeaendert();
}

void TNetzSitze::TcpVarsSetzen() {
    if (!IstSitz(T.EigenerSitz)) return;
    EigeneVersionenSetzen();
    SendeTcpVars();
    U.SitzeGeaendert();
}

void TNetzSitze::SendeTcpVars() {
    const int s = T.EigenerSitz;
    if (!IstSitz(s)) return;
    T.SendenAnAlle(MeldungWort, "VSV" + std::to_string(s) + "&" + ProgrammVersion[s] + "&" +
                                    ProtokollVersion[s] + "&" + AutoSpielVersion[s]);
}

void TNetzSitze::ProgrammVersionenVerteilen() {
    if (!T.IstServer()) return;
    EigeneVersionenSetzen();
    int verbunden = 0;
    for (int s = 1; s <= 4; ++s) {
        // Empty seats are passed over, but a connected seat without a version stops the whole
        // list; its own report will call this method again.
        if (s != T.EigenerSitz && !T.IstAndererSitzVerbunden(s)) continue;
        if (ProgrammVersion[s].empty()) return;
        ++verbunden;
    }
    // The connected seats counted here must be the organiser plus AnzahlMitspieler; otherwise the
    // table is not complete yet and nothing goes out.
    if (verbunden != T.AnzahlMitspieler + 1) return;
    std::string text;
    // A seat without a version still gets its "&", which keeps the places right: with seat 2 empty
    // the text is "1.2&&1.2&1.2&".
    for (int s = 1; s <= 4; ++s) text += ProgrammVersion[s] + "&";
    T.SendenAnAlle(MeldungProgrammVersionen, text);
    // The organiser's own seat's versions reach the clients too.
    SendeTcpVars();
}

}  // namespace duzo::network
