/*
 * Passes messages between the seats of a table through the online client, beside the direct lines,
 * and runs the reset of the whole table over that path. SendeMeldungViaOnline addresses a seat by
 * name; MeldungViaOnlineBearbeiten takes what comes back, finds the sender's seat and acts on the
 * word. For a reset the organiser stops its input, tells every named seat to do the same, waits
 * for all confirmations and then releases them. ResetJob ties these steps together: it is the
 * number of the running reset, and 0 while there is none.
 */
#include "duzo/network/seitenkanal.h"

#include <algorithm>
#include <vector>

#include "common/ansitext.h"
#include "common/onlinerahmen.h"

namespace duzo::network {

namespace {

// Reads plain decimal digits and gives vorgabe for anything else, including signs, blanks and
// empty text. At most ten digits are taken, so the 64-bit sum can't overflow: "4294967295" is
// accepted, "4294967296" gives vorgabe.
std::uint32_t Zahl(const std::string& s, std::uint32_t vorgabe) {
    if (s.empty() || s.size() > 10) return vorgabe;
    std::uint64_t w = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return vorgabe;
        w = w * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return w > 0xFFFFFFFFull ? vorgabe : static_cast<std::uint32_t>(w);
}

std::string Feld(const std::vector<std::string>& f, std::size_t i) {
    // A missing field reads as empty, so a message that is too short fails the later comparisons
    // instead of reaching past the vector.
    return i < f.size() ? f[i] : std::string();
}

}  // namespace

int TSeitenkanal::SitzVonName(const std::string& name) const {
    // Unnamed seats hold an empty string; without this line an empty name would match the first of
    // them.
    if (name.empty()) return 0;
    for (int s = 1; s <= 4; ++s)
        if (T.SitzNamen[static_cast<std::size_t>(s)] == name) return s;
    return 0;
}

// The organiser's line k leads to seat k; a client reaches only the organiser, on line 1.
int TSeitenkanal::Leitung(int sitz) const {
    if (sitz < 1 || sitz > 4) return 0;
    if (T.IstServer()) return sitz;
    return sitz == 1 ? 1 : 0;
}

void TSeitenkanal::EingangStoppen() {
    // The flag is set before the buffers are emptied, so what arrived before the reset is gone
    // when the seat reports ready.
    T.AkzeptiereNurReset = true;
    for (int l = 1; l <= 4; ++l) T.EmpfangsPufferLeeren(l);
}

void TSeitenkanal::SendeMeldungViaOnline(const std::string& name, const std::string& text) {
    const int eigen = T.EigenerSitz;
    // Sends only in a network game, from a valid seat and to a name at this table; other calls end
    // without a word.
    if (!T.IstNetzSpiel() || eigen < 1 || eigen > 4 || SitzVonName(name) == 0) return;
    U.SendeAnOnlineClient(
        250, "SENDEMELDUNG&" + T.SitzNamen[static_cast<std::size_t>(eigen)] + "&" + name + "&" + text);
}

void TSeitenkanal::InfoAnAlle(const std::string& text) {
    for (int s = 1; s <= 4; ++s) {
        const std::string& name = T.SitzNamen[static_cast<std::size_t>(s)];
        // The own seat is left out, and so are unnamed ones, which can't be addressed.
        if (s != T.EigenerSitz && !name.empty()) SendeMeldungViaOnline(name, "INFO&" + text);
    }
}

// ResetJob is also the tick count at which the organiser began. With 10000 stored, a request at
// 12999 finds the reset still fresh, and one at 13000 may start another. A count below ResetJob
// means the tick counter has wrapped, and the reset then counts as old.
bool TSeitenkanal::ResetAlt() {
    const std::uint32_t jetzt = U.TickZahl();
    return ResetJob == 0 || jetzt < ResetJob || jetzt - ResetJob >= 3000;
}

void TSeitenkanal::ServerBitteResette(int quelle) {
    if (T.IstServer()) {
        U.InfoKanalSenden(
            "ServerBitteResette g=" + std::to_string(quelle) + " - Wir sind Server => GlobalResetStep1", 0);
        // The clamp keeps the index inside the array when this program has no valid seat; the name
        // is only passed on for display.
        GlobalResetStarten(T.SitzNamen[static_cast<std::size_t>(std::clamp(T.EigenerSitz, 0, 4))]);
    } else {
        SendeMeldungViaOnline(T.SitzNamen[1], "CLIENT BITTET SERVER UM RESET");
        U.InfoKanalSenden("CLIENT BITTET SERVER UM RESET g=" + std::to_string(quelle), 0);
    }
}

// First half of the reset, for the organiser only. The second half runs in
// MeldungViaOnlineBearbeiten when the confirmations arrive. Starting again clears the
// confirmations collected so far.
void TSeitenkanal::GlobalResetStarten(const std::string& name) {
    U.InfoKanalSenden("GlobalResetStep1 " + name, 0);
    if (!T.IstServer() || !T.IstNetzSpiel()) return;
    // The confirmations come back through the online clients: without a linked one the table would
    // stop for a reset that can never end.
    if (!U.IstOnlineVerbunden()) {
        U.InfoKanalSenden("GlobalReset ohne kvOnline nicht möglich", 0);
        return;
    }
    for (bool& b : ResetBereit) b = false;
    ResetJob = U.TickZahl();
    // 0 stands for "no reset running", so a tick count that happens to be 0 is moved to 1.
    if (ResetJob == 0) ResetJob = 1;
    EingangStoppen();
    // The organiser sends itself no message and so gets no answer from itself; without this mark
    // the reset would never be complete.
    if (T.EigenerSitz >= 1 && T.EigenerSitz <= 4) ResetBereit[T.EigenerSitz] = true;
    for (int l = 1; l <= 4; ++l) T.SendeQuittung(l, 0, true);
    U.SendeAnOnlineClient(250, "GlobalReset");
    for (int s = 1; s <= 4; ++s) {
        const std::string& n = T.SitzNamen[static_cast<std::size_t>(s)];
        if (s == T.EigenerSitz || n.empty()) continue;
        // The job number travels to each seat and comes back in its confirmation, which lets late
        // answers to an earlier reset be told apart.
        SendeMeldungViaOnline(n, "KEINE BEFEHLE BEARBEITEN&" + std::to_string(ResetJob) + "&" + name);
        U.InfoKanalSenden("GlobalReset Step1 " + n, 0);
    }
}

// Takes a packet that came by way of the online client and treats it like one from the direct
// line. For "5&2&AB&CD&1&1&8" the length is 5 and the seat 2; the packet is "AB&CD" with its own
// "&", and the rest "1&1&8" gives the number 8.
void TSeitenkanal::SpezPaketEmpfangen(const std::string& absender, const std::string& text) {
    const std::size_t a = text.find('&');
    const std::size_t b = a == std::string::npos ? a : text.find('&', a + 1);
    if (b == std::string::npos) return;
    const std::uint32_t laenge = Zahl(text.substr(0, a), 0);
    const int sitz = static_cast<int>(Zahl(text.substr(a + 1, b - a - 1), 0));
    // b is a valid position, so the subtraction can't go below zero. A length beyond the text is
    // refused before substr would shorten it silently.
    if (laenge == 0 || laenge > text.size() - b - 1) return;
    std::string paket = text.substr(b + 1, laenge);
    std::string rest = text.substr(b + 1 + laenge);
    if (!rest.empty() && rest[0] == '&') rest.erase(0, 1);
    const std::vector<std::string> f = common::RahmenFelder(rest);
    const std::uint32_t nummer = Zahl(Feld(f, 2), 0);
    // The seat named in the packet must carry the sender's name, so no seat delivers packets for
    // another. The range test stands first because it guards the index.
    if (sitz < 1 || sitz > 4 || T.SitzNamen[static_cast<std::size_t>(sitz)] != absender ||
        Zahl(Feld(f, 0), 0) == 0 || Zahl(Feld(f, 1), 0) == 0 || nummer == 0)
        return;
    const int l = Leitung(sitz);
    // A number already accepted is dropped, as the same packet may come over both ways. With 7
    // accepted last, 8 is processed at once, 10 is put aside until the gap closes, and 7 is
    // ignored.
    if (l == 0 || nummer <= T.Leitungen[static_cast<std::size_t>(l)].ZuletztAngenommen) return;
    if (nummer == T.Leitungen[static_cast<std::size_t>(l)].ZuletztAngenommen + 1)
        T.PaketEmpfangen(l, paket, 2);
    else
        T.PaketAblegen(l, std::move(paket), nummer);
}

// Expects the sender in field 0 and the word in field 2; the word's own values start at field 3.
// Field 1 is not read.
void TSeitenkanal::MeldungViaOnlineBearbeiten(const std::string& text) {
    try {
        const std::vector<std::string> f = common::RahmenFelder(text);
        const std::string absender = Feld(f, 0), wort = Feld(f, 2);
        const int von = SitzVonName(absender);
        if (von == 0) {
            // Before every seat has a name a stranger may still be one of the table.
            bool alleBenannt = true;
            for (int s = 1; s <= 4; ++s)
                alleBenannt = alleBenannt && !T.SitzNamen[static_cast<std::size_t>(s)].empty();
            // Once all four seats have names, a sender who is none of them is ignored. Before
            // that, the branches still check von themselves where a seat is needed.
            if (alleBenannt) return;
        }
        // Without a game code the words that compare it have no effect, so an empty field can't
        // match an empty code.
        const std::string code = SpielCode ? SpielCode() : std::string();
        if (wort == "INFO") {
            bool amTisch = von != 0;
            for (int p = 1; p <= 4; ++p) amTisch = amTisch || U.SpielerName(p) == absender;
            const std::size_t amp = text.find("&INFO&");
            // Cuts the message from the whole text and not from the fields, so "A&B&INFO&x&y"
            // shows "x&y". The 6 is the length of "&INFO&".
            if (amTisch && amp != std::string::npos)
                U.ChatZeileAnzeigen(U.ProduktName() + " Info :\n" + text.substr(amp + 6));
        } else if (wort == "VSERVERGESCHLOSSEN") {
            const int sitz = static_cast<int>(Zahl(Feld(f, 3), 0));
            // Only the seat itself reports its line closed.
            if (sitz < 1 || sitz > 4 || sitz != von ||
                T.SitzNamen[static_cast<std::size_t>(sitz)] != Feld(f, 4))
                return;
            if (const int l = Leitung(sitz)) T.VStatusSetzen(l, VGeschlossen, 3);
            // The organiser's seat closed: the table is gone, this seat with it.
            if (sitz == TTcp::ServerSitz && T.EigenerSitz >= 1 && T.EigenerSitz <= 4)
                T.VStatusSetzen(T.EigenerSitz, VGeschlossen, 4);
        } else if (wort == "NOCHDA?") {
            // The question carries the code in field 4. The answer puts it in field 3 and the seat
            // in field 4, which is where the next branch reads them.
            if (!code.empty() && Feld(f, 4) == code)
                SendeMeldungViaOnline(absender, "ICHBINDA&" + code + "&" + std::to_string(T.EigenerSitz));
        } else if (wort == "ICHBINDA") {
            const int sitz = static_cast<int>(Zahl(Feld(f, 4), 0));
            if (!code.empty() && Feld(f, 3) == code && sitz >= 1 && sitz <= 4 && sitz == von &&
                NochDaGemeldet)
                NochDaGemeldet(T.SitzPosition[static_cast<std::size_t>(sitz)]);
        } else if (wort == "LEITUNG GESCHLOSSEN") {
            const int sitz = static_cast<int>(Zahl(Feld(f, 3), 0));
            if (code.empty() || Feld(f, 5) != code || sitz < 1 || sitz > 4 || sitz != von ||
                T.SitzNamen[static_cast<std::size_t>(sitz)] != Feld(f, 4))
                return;
            if (const int l = Leitung(sitz)) T.SpielerStatusSetzen(l, VGeschlossen);
        } else if (wort == "CLIENT BITTET SERVER UM RESET") {
            U.InfoKanalSenden("Client " + absender + " verlangt Reset.", 0);
            // ResetAlt keeps several requests in quick succession from starting over: the first
            // one starts the reset, and those within the next 3000 ticks are only noted.
            if (T.IstServer() && von != 0 && ResetAlt()) {
                U.InfoKanalSenden("Wir sind Server und damit einverstanden.", 0);
                GlobalResetStarten(absender);
            }
        } else if (wort == "PB") {
            const int sitz = static_cast<int>(Zahl(Feld(f, 4), 0));
            if (sitz == von && Leitung(sitz) != 0)
                T.QuittungVerarbeiten(Leitung(sitz), Zahl(Feld(f, 3), 2147483647u));
        } else if (wort == "KEINE BEFEHLE BEARBEITEN") {
            // Only the organiser stops the table.
            if (von != 1 || T.IstServer()) return;
            // A client keeps the organiser's number, not a time of its own, and compares it again
            // at the release.
            ResetJob = Zahl(Feld(f, 3), 0);
            EingangStoppen();
            U.InfoKanalSenden(
                "GlobalReset j=" + Feld(f, 3) + " durch " + Feld(f, 4) + " - Keine Befehle abarbeiten", 0);
            // Confirmed only after the input has been stopped, because the organiser may release
            // the table as soon as the last answer is in.
            SendeMeldungViaOnline(
                absender, "BEREIT FUER WIEDERAUFNAHME&" + Feld(f, 3) + "&" + std::to_string(T.EigenerSitz));
            for (int l = 1; l <= 4; ++l) T.SendeQuittung(l, 0, true);
        } else if (wort == "BEREIT FUER WIEDERAUFNAHME") {
            const int sitz = static_cast<int>(Zahl(Feld(f, 4), 0));
            // Only a confirmation for the running job counts, and each seat can confirm only for
            // itself.
            if (!T.IstServer() || ResetJob == 0 || Zahl(Feld(f, 3), 0) != ResetJob || sitz < 1 || sitz > 4 ||
                sitz != von)
                return;
            ResetBereit[sitz] = true;
            bool alle = true;
            for (int s = 1; s <= 4; ++s) {
                const std::string& n = T.SitzNamen[static_cast<std::size_t>(s)];
                // Unnamed seats were sent no request, so they must not hold up the end.
                if (n.empty()) continue;
                U.InfoKanalSenden("GlobalReset - Client " + n +
                                      (ResetBereit[s] ? " ist BEREIT." : " ist noch nicht bereit."),
                                  0);
                alle = alle && ResetBereit[s];
            }
            if (!alle) return;
            U.InfoKanalSenden("GlobalReset - Alle sind wieder bereit!", 0);
            T.AkzeptiereNurReset = false;
            LetzterResetJob = ResetJob;
            // The number is saved as text before ResetJob is cleared, since the release messages
            // still need it. With ResetJob at 0, a repeated confirmation is refused above and
            // can't release the table twice.
            const std::string job = std::to_string(ResetJob);
            ResetJob = 0;
            for (int s = 1; s <= 4; ++s) {
                const std::string& n = T.SitzNamen[static_cast<std::size_t>(s)];
                if (s != T.EigenerSitz && !n.empty()) SendeMeldungViaOnline(n, "NACH RESET FREIGEBEN&" + job);
            }
            U.VServerNeustartAnfragen("Nach GlobalReset wieder Leitungen freigeben. w=" + absender);
        } else if (wort == "SPEZPAKET") {
            // The packet's bytes may hold "&": the rest is cut by its length, not by fields, and
            // goes back into the wire's code page.
            std::size_t p = text.find('&');
            // Moves on to the third "&", the one after the word: for "A&B&SPEZPAKET&5&2&..." the
            // part handed on starts at the length 5.
            for (int i = 0; i < 2 && p != std::string::npos; ++i) p = text.find('&', p + 1);
            if (p != std::string::npos) SpezPaketEmpfangen(absender, common::Utf8ZuAnsi(text.substr(p + 1)));
        } else if (wort == "NACH RESET FREIGEBEN") {
            if (von != 1 || T.IstServer()) return;
            U.InfoKanalSenden(
                "GlobalReset - Wir sind Client und erhalten die Meldung NACH RESET FREIGEBEN Job=" +
                    Feld(f, 3) + " ResetJob=" + std::to_string(ResetJob),
                0);
            // A release for another job leaves the input stopped; this seat waits for the one that
            // belongs to the reset it confirmed.
            if (Zahl(Feld(f, 3), 0) == ResetJob) {
                T.AkzeptiereNurReset = false;
                ResetJob = 0;
                U.InfoKanalSenden("Nach Reset Leitung wieder freigeben", 0);
            }
        }
    } catch (...) {
        // A message that fails is logged with its text and goes no further, so the caller isn't
        // disturbed by it.
        U.FehlerLoggen("MeldungViaOnlineKommtRein a=" + text);
    }
}

}  // namespace duzo::network
