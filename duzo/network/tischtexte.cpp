/*
 * Carries chat texts and relayed texts between the seats of a table and the online clients.
 * Sending takes one of two ways: through the online client while it is linked, otherwise as
 * message 137 straight to the other seats. Received messages end in the chat display or, for the
 * relay codes, in a further message or an online client command. Texts are converted from and to
 * UTF-8 at this border.
 */
#include "duzo/network/tischtexte.h"

#include <algorithm>
#include <vector>

#include "common/ansitext.h"

namespace duzo::network {

namespace {
bool GueltigerSitz(int s) {
    return s >= 1 && s <= 4;
}
}  // namespace

// Falls back to the player name of position 1 while the own seat is not 1 to 4 or has no name yet.
std::string TTischTexte::EigenerName() const {
    if (GueltigerSitz(T.EigenerSitz) && !T.SitzNamen[static_cast<std::size_t>(T.EigenerSitz)].empty())
        return T.SitzNamen[static_cast<std::size_t>(T.EigenerSitz)];
    return U.SpielerName(1);
}

// Texts come and go as UTF-8; names and the wire are Windows-1252.
void TTischTexte::TischTextSenden(const std::string& utf8, int ziel) {
    if (!U.IstOnlineVerbunden()) {
        SendeTischText(utf8, false);
        return;
    }
    const std::string text = common::Utf8ZuAnsi(utf8);
    // Through the online clients: once to every other named player, never to the own name.
    std::vector<std::string> namen;
    for (int s = 1; s <= 4; ++s)
        if ((ziel == 0 || ziel == s) && !T.SitzNamen[static_cast<std::size_t>(s)].empty())
            namen.push_back(T.SitzNamen[static_cast<std::size_t>(s)]);
    // std::unique removes neighbouring duplicates alone, so the names are sorted first. A name
    // that holds two seats gets the text once.
    std::sort(namen.begin(), namen.end());
    namen.erase(std::unique(namen.begin(), namen.end()), namen.end());
    const std::string eigen = EigenerName();
    for (const std::string& name : namen)
        if (name != eigen) U.SendeAnOnlineClient(250, "TAVOLINACHAT&" + eigen + "&" + name + "&" + text);
}

void TTischTexte::SendeTischText(const std::string& utf8, bool alsMeldung) {
    if (!GueltigerSitz(T.EigenerSitz)) return;
    // The first character tells the receiver the kind: M for a message, C for a chat line.
    // TischTextEmpfangen strips it again and drops texts with another first character.
    const std::string arg = (alsMeldung ? "M" : "C") + common::Utf8ZuAnsi(utf8);
    for (int s = 1; s <= 4; ++s)
        if (s != T.EigenerSitz) T.Senden(s, MeldungTischText, arg);
}

void TTischTexte::TischTextEmpfangen(int v, const std::string& arg) {
    if (!GueltigerSitz(v) || arg.empty()) return;
    const std::string name = common::AnsiZuUtf8(T.SitzNamen[static_cast<std::size_t>(v)]);
    const std::string rest = common::AnsiZuUtf8(arg.substr(1));
    if (arg[0] == 'M') {
        U.ChatZeileAnzeigen(name + "(M): " + rest);
        if (AnzahlImmerObenFenster() == 0) InfoBox("Meldung von " + name + ": " + rest);
    } else if (arg[0] == 'C') {
        U.ChatZeileAnzeigen(name + ": " + rest);
    }
}

void TTischTexte::SpeicherNotizZeigen(int v, const std::string& ansiName) {
    const std::string name = common::AnsiZuUtf8(ansiName);
    if (!GueltigerSitz(v)) return;
    U.ChatZeileAnzeigen(U.ProduktName() + " Info:");
    // A stored 0 percent selects the text for no free memory at all.
    const int prozent = T.SpeicherProzent[static_cast<std::size_t>(v)];
    U.ChatZeileAnzeigen(prozent != 0 ? "Wenig freier Speicher auf dem PC von " + name + " (" +
                                           std::to_string(prozent) + "%)"
                                     : "Kein freier Speicher auf dem PC von " + name);
}

void TTischTexte::WeiterleitenAnAlle(const std::string& text) {
    if (T.IstNetzSpiel()) T.SendenAnAlle(MeldungWeiterleiten, text);
}

void TTischTexte::AnOrganisatorSenden(const std::string& text) {
    if (T.IstNetzSpiel()) T.Senden(TTcp::ServerSitz, MeldungAnOrganisator, text + "&" + U.OnlineName());
}

// Code 172 is answered to the server seat with the own online name in front of the text. The
// answers (173) and the organiser texts (174) reach the online client at the server alone, as
// commands 243 and 245. Another seat still returns true for them, so the caller treats them as
// handled.
bool TTischTexte::WeiterleitungEmpfangen(const NEWmeldtype& m) {
    switch (m.M) {
        case MeldungWeiterleiten:
            T.Senden(TTcp::ServerSitz, MeldungWeiterleitenAntwort, U.OnlineName() + "&" + m.ARG);
            return true;
        case MeldungWeiterleitenAntwort:
            if (T.IstServer()) U.SendeAnOnlineClient(243, m.ARG);
            return true;
        case MeldungAnOrganisator:
            if (T.IstServer()) U.SendeAnOnlineClient(245, m.ARG);
            return true;
        default:
            return false;
    }
}

}  // namespace duzo::network
