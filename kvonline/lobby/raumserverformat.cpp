/*
 * Turns the byte streams of the room server and of the info channel into whole frames and texts,
 * and builds the texts that go the other way. Received bytes collect in a reader's buffer, and
 * Naechster is called until it reports something other than a frame; a frame's text then goes on
 * to the item or room data parsing. Both readers clear their buffer on a bad length field, since
 * the start of the next frame can no longer be found. The splitting helpers return views into the
 * caller's text, so that text must outlive them.
 */
#include "kvonline/lobby/raumserverformat.h"

#include <unordered_map>

#include "common/texte.h"

namespace kvonline::lobby {

namespace {

// Digits only, at most 18 of them: the value, else -1.
long long ZiffernWert(std::string_view text) {
    // Eighteen digits stay below the limit of long long (about 9.2e18), so the loop cannot
    // overflow. Signs are refused like any other non-digit, which leaves -1 free to mean "no
    // number".
    if (text.empty() || text.size() > 18) return -1;
    long long wert = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        wert = wert * 10 + (c - '0');
    }
    return wert;
}

std::string_view OhneLeerzeichen(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The text split at "&" (a trailing "&" ends the last field).
std::vector<std::string_view> Felder(std::string_view text) {
    std::vector<std::string_view> felder;
    std::size_t a = 0;
    // An empty field between two "&" is kept: "A&&B" gives "A", "" and "B", while "A&" gives just
    // "A".
    while (a < text.size()) {
        const std::size_t e = text.find('&', a);
        felder.push_back(text.substr(a, e == std::string_view::npos ? std::string_view::npos : e - a));
        if (e == std::string_view::npos) break;
        a = e + 1;
    }
    return felder;
}

}  // namespace

long long LaengenFeldWert(std::string_view feld) {
    return ZiffernWert(OhneLeerzeichen(feld));
}

TRaumServerLeser::TErgebnis TRaumServerLeser::Naechster(std::string& text, long long& laenge) {
    // Until five bytes are there the caller sees -1; after that `laenge` holds the announced
    // length even while the text is still incomplete.
    laenge = -1;
    if (FPuffer.size() < 5) return TErgebnis::Unvollstaendig;
    laenge = LaengenFeldWert(std::string_view(FPuffer).substr(0, 5));
    if (laenge < 0) {
        FPuffer.clear();
        return TErgebnis::KeineZahl;
    }
    // Five characters cannot announce more than 99999, so with the default bound this never
    // applies; it works for a reader built with a smaller one, such as 2000.
    if (static_cast<unsigned long long>(laenge) > HoechstLaenge) {
        FPuffer.clear();
        return TErgebnis::ZuLang;
    }
    const std::size_t l = static_cast<std::size_t>(laenge);
    // The buffer stays untouched here, so the same length field is read again on the next call. "
    // 12" needs 17 bytes in all before the frame is taken.
    if (FPuffer.size() < l + 5) return TErgebnis::Unvollstaendig;
    text = FPuffer.substr(5, l);
    FPuffer.erase(0, l + 5);
    return TErgebnis::Rahmen;
}

// The text is taken by value because the views point into it; the items hold copies of their own.
// Only the first "=" separates, so "A=b=c" gives the key "A" and the value "b=c".
TItems ItemsLesen(std::string text) {
    TItems items;
    for (const std::string_view f : Felder(text)) {
        const std::size_t p = f.find('=');
        if (p == std::string_view::npos)
            items.emplace_back(std::string(f), std::string());
        else
            items.emplace_back(std::string(f.substr(0, p)), std::string(f.substr(p + 1)));
    }
    return items;
}

// A missing key and a key with an empty value look the same to the caller.
std::string ItemWert(const TItems& items, std::string_view key) {
    for (const auto& [k, w] : items)
        if (k == key) return w;
    return {};
}

std::string LogonJob(const TLogonDaten& d) {
    return "JOB=LOGON&NAME=" + d.Name + "&RAUM=" + d.Raum + "&REG=" + d.Name +
           "&JASSTYP=" + std::to_string(d.JassTyp) + "&IP=" + d.WanIP + "&LANIP=" + d.LanIP +
           "&PORT=" + d.Port + "&SERVER=" + (d.Server ? "1" : "0") + "&STARTRAUM=" + d.StartRaum +
           "&TIMECODE=" + d.TimeCode;
}

std::string LogoffJob(const std::string& name) {
    return "JOB=LOGOFF&NAME=" + name;
}

std::string ServerListeJob(const std::string& startRaum, const std::string& raum,
                           const std::vector<TListenMitglied>& mitglieder) {
    std::string job = "JOB=SERVERLISTE&STARTRAUM=" + startRaum + "&RAUM=" + raum +
                      "&ANZ=" + std::to_string(mitglieder.size()) + "&";
    // Members are numbered from 1, matching ANZ: two members give NAM1 to PORT1, then NAM2 to
    // PORT2.
    for (std::size_t i = 0; i < mitglieder.size(); ++i) {
        const std::string k = std::to_string(i + 1);
        const TListenMitglied& m = mitglieder[i];
        job += "NAM" + k + "=" + m.Name + "&IP" + k + "=" + m.WanIP + "&LANIP" + k + "=" + m.LanIP + "&PORT" +
               k + "=" + m.Port + "&";
    }
    return job;
}

std::string RaumDatenJob(const std::string& startRaum) {
    return "JOB=GETRAUMDATEN&STARTRAUM=" + startRaum;
}

std::string MitJobNummer(const std::string& job, int nummer) {
    return job + "&JOBID=" + std::to_string(nummer);
}

std::string LinksAuffuellen(const std::string& text, std::size_t breite) {
    // The size is compared first because the unsigned subtraction would wrap for a text longer
    // than the width.
    return text.size() >= breite ? text : std::string(breite - text.size(), ' ') + text;
}

std::string ServerDateiZeile(int nummer, const std::string& wan, const std::string& lan,
                             const std::string& port) {
    return LinksAuffuellen(std::to_string(nummer), 4) + LinksAuffuellen(wan, 20) + LinksAuffuellen(lan, 20) +
           LinksAuffuellen(port, 10) + "\r\n";
}

bool IstServerDateiText(std::string_view text) {
    constexpr std::size_t kZeile = 4 + 20 + 20 + 10;
    // A line is 54 columns plus CR LF, 56 bytes: 112 bytes are two lines, 113 are refused. An
    // empty text is refused too, although a room block without members has exactly that.
    if (text.empty() || text.size() % (kZeile + 2) != 0 || text.size() / (kZeile + 2) > kHoechstMitglieder)
        return false;
    for (std::size_t a = 0; a < text.size(); a += kZeile + 2) {
        const std::string_view z = text.substr(a, kZeile + 2);
        // Of the columns, only the number must be numeric; the addresses and the port may hold
        // anything but control characters. The cast to unsigned char below keeps bytes from 0x80
        // up from counting as negative and being refused.
        if (z.substr(kZeile) != "\r\n" || ZiffernWert(OhneLeerzeichen(z.substr(0, 4))) < 0) return false;
        for (const char c : z.substr(0, kZeile))
            if (static_cast<unsigned char>(c) < ' ') return false;
    }
    return true;
}

std::vector<TRaumBlock> RaumDatenLesen(std::string antwort, std::vector<std::string>& fehler) {
    std::vector<TRaumBlock> bloecke;
    const std::string_view text(antwort);
    // After JOB and JOBID, each block begins behind an item "_RAUM_".
    std::size_t pos = 0;
    // With fewer than two "&" the position becomes npos and no block is read.
    for (int i = 0; i < 2 && pos != std::string_view::npos; ++i) {
        const std::size_t e = text.find('&', pos);
        pos = e == std::string_view::npos ? std::string_view::npos : e + 1;
    }
    while (pos != std::string_view::npos && pos < text.size()) {
        const std::size_t e = text.find('&', pos);
        const std::string_view feld =
            text.substr(pos, e == std::string_view::npos ? std::string_view::npos : e - pos);
        pos = e == std::string_view::npos ? std::string_view::npos : e + 1;
        if (feld != "_RAUM_" || pos == std::string_view::npos) continue;
        // Only accepted blocks count towards the bound. When it is reached, reading stops and the
        // blocks gathered so far are still returned.
        if (bloecke.size() >= kHoechstRaeume) {
            fehler.push_back("mehr als " + std::to_string(kHoechstRaeume) + " Räume");
            break;
        }
        // The block runs up to the next item "_RAUM_".
        const std::size_t naechster = text.find("&_RAUM_&", pos);
        // The block keeps its closing "&", which Felder swallows, and the position moves to the
        // next "_RAUM_" itself so that the loop recognises it.
        const std::string_view block = text.substr(
            pos, naechster == std::string_view::npos ? std::string_view::npos : naechster + 1 - pos);
        pos = naechster == std::string_view::npos ? std::string_view::npos : naechster + 1;
        // A map, because a room of 1000 members asks for 3000 values. Its views point into
        // `antwort`, which must stay unchanged meanwhile. try_emplace keeps the first of duplicate
        // keys, as ItemWert does.
        std::unordered_map<std::string_view, std::string_view> werte;
        for (const std::string_view f : Felder(block)) {
            const std::size_t p = f.find('=');
            werte.try_emplace(f.substr(0, p),
                              p == std::string_view::npos ? std::string_view() : f.substr(p + 1));
        }
        const auto wert = [&](const std::string& key) {
            const auto w = werte.find(key);
            return w == werte.end() ? std::string() : std::string(w->second);
        };
        TRaumBlock b;
        b.Name = wert("RAUM");
        int anzahl = -1;
        // An unreadable count does not drop the block: -1 passes the bound, the member loop runs
        // zero times and the room is returned with an empty Text.
        b.Anzahl = common::GanzeZahlLesen(common::Getrimmt(wert("ANZ")), anzahl) ? anzahl : -1;
        if (b.Anzahl > kHoechstMitglieder) {
            fehler.push_back("Raum " + b.Name + ": ANZ=" + std::to_string(b.Anzahl) + " über " +
                             std::to_string(kHoechstMitglieder));
            continue;
        }
        bool passt = true;
        // The first member that does not fit ends the loop and discards the whole room, so a
        // rejected room gives one message and no half-filled Text. A missing field is read as
        // empty and becomes a blank column.
        for (int k = 1; k <= b.Anzahl && passt; ++k) {
            const std::string n = std::to_string(k);
            const std::string wan = wert("IP" + n), lan = wert("LANIP" + n), port = wert("PORT" + n);
            // Longer fields would shift the file's columns: no address is that long.
            passt = wan.size() <= 20 && lan.size() <= 20 && port.size() <= 10;
            if (passt)
                b.Text += ServerDateiZeile(k, wan, lan, port);
            else
                fehler.push_back("Raum " + b.Name + ": Eintrag " + n + " passt nicht in die Spalten");
        }
        if (passt) bloecke.push_back(std::move(b));
    }
    return bloecke;
}

// The word "READY" with the data "TEST" gives "5  ", "4     " and both texts, the same string as
// kInfoBereit.
std::string InfoRahmen(const std::string& wort, const std::string& daten) {
    const auto feld = [](std::size_t n, std::size_t breite) {
        std::string t = std::to_string(n);
        t.resize(breite, ' ');
        return t;
    };
    return feld(wort.size(), 3) + feld(daten.size(), 6) + wort + daten;
}

TInfoLeser::TErgebnis TInfoLeser::Naechster(std::string& wort, std::string& daten) {
    if (FPuffer.size() < 9) return TErgebnis::Unvollstaendig;
    const long long w = ZiffernWert(common::Getrimmt(std::string_view(FPuffer).substr(0, 3)));
    const long long d = ZiffernWert(common::Getrimmt(std::string_view(FPuffer).substr(3, 6)));
    // Three characters limit the word to 999 bytes by themselves; the six of the data could
    // announce 999999 and need the explicit bound.
    if (w < 0 || d < 0 || static_cast<unsigned long long>(d) > kInfoHoechstDaten) {
        FPuffer.clear();
        return TErgebnis::Kaputt;
    }
    const std::size_t wl = static_cast<std::size_t>(w), dl = static_cast<std::size_t>(d);
    // Nothing is removed until the word and the data are complete. For READY and TEST that means 9
    // + 5 + 4 = 18 bytes.
    if (FPuffer.size() < 9 + wl + dl) return TErgebnis::Unvollstaendig;
    wort = FPuffer.substr(9, wl);
    daten = FPuffer.substr(9 + wl, dl);
    FPuffer.erase(0, 9 + wl + dl);
    return TErgebnis::Rahmen;
}

}  // namespace kvonline::lobby
