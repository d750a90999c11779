// The peers' commands that carry what people say: room and table chat, personal messages (direct
// and relayed through other players), the picture and private-chat handshakes, and the moderation
// of administrators. Moderation is obeyed only from a listed administrator on his own link; an
// automatic refusal is never answered with another one, so two clients that refuse each other do
// not send refusals back and forth.

#include <array>

#include "common/ansitext.h"
#include "kvonline/peer/felder.h"
#include "kvonline/peer/peernetz.h"
#include "kvonline/peer/peerrahmen.h"

namespace kvonline::peer {

namespace {

// The wording is part of the protocol: IstAutomatischeAblehnung compares whole messages with it,
// so a peer using a different wording would no longer have its refusal recognised.
const std::string kMeldungVonVersteckten =
    "Die Meldung\r\nwurde nicht angenommen.\r\n\r\nMeldungen von Versteckten werden vom Empfänger "
    "automatisch "
    "abgelehnt.";
const std::string kBildNichtAngenommen =
    "Die Bildmeldung wurde nicht angenommen.\r\n\r\nBildmeldungen werden vom Empfänger automatisch "
    "blockiert.";
const std::string kBildVonVersteckten =
    "Die Bildmeldung wurde nicht angenommen.\r\n\r\nBildmeldungen von Versteckten werden vom Empfänger "
    "automatisch abgelehnt.";
// Goes out with the refusing player's name in front, so a receiver can recognise it only by its
// ending.
const std::string kNimmtKeineBilder = " ist momentan versteckt und nimmt keine Bilder entgegen.";

// Compares with three refusals in full and with the fourth by its ending.
bool IstAutomatischeAblehnung(const std::string& text) {
    const std::array<const std::string*, 3> texte{&kMeldungVonVersteckten, &kBildNichtAngenommen,
                                                  &kBildVonVersteckten};
    for (const auto* t : texte)
        if (text == *t) return true;
    // The size test keeps the subtraction from wrapping below zero. It is strict, so the bare
    // ending without a name in front does not count as a refusal.
    return text.size() > kNimmtKeineBilder.size() &&
           text.compare(text.size() - kNimmtKeineBilder.size(), kNimmtKeineBilder.size(),
                        kNimmtKeineBilder) == 0;
}

}  // namespace

// Looks in the C list first and in the V list second, so the C entry decides for a name found in
// both. A name in neither list may be read.
bool TPeerNetz::DarfMeldungLesen(const std::string& name) {
    const int c = CRouten.GetCSpielerinNummer(name);
    if (c >= 0) return CRouten.CSpielerinnen[static_cast<std::size_t>(c)].OptMeldungen;
    const int v = VS.GetVSpielerNummer(name, true);
    if (v >= 0) return VS.VSpielerinnen[static_cast<std::size_t>(v)].OptMeldungen;
    return true;
}

// Handles one command from slot s. The same payload comes in three forms: f split into fields,
// text whole, and roh as raw bytes for pictures and relayed messages, where a conversion would
// change the content.
void TPeerNetz::ChatBefehl(int s, int befehl, const std::vector<std::string>& f, const std::string& text,
                           const std::string& roh) {
    // Must come before the reference below, since s is used as an index without a further check.
    if (!EigeneGueltig() || !IstGueltigeNummer(s)) return;
    auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
    const auto feld = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
    TRaumDienste& r = D.Raum();
    switch (befehl) {
        case 18:
            if (r.RaumChatLesen(sp.Name)) r.ChatMeldungIn(sp.Name, text);
            break;
        case 33:
            // The speaker is the name in the first field here, not the player on the link as in
            // command 18.
            if (f.size() >= 2) r.ChatMeldungIn(f[0], f[1]);
            break;
        case 35:
        case 42: {
            if (f.empty()) break;
            // Cuts the line out of the whole text instead of taking f[1], so an "&" typed by the
            // speaker survives: "Eva&a&b" gives "a&b". The size test keeps substr within the text;
            // a text that is only the name gives an empty line.
            const std::string zeile =
                text.size() > f[0].size() ? text.substr(f[0].size() + 1) : std::string();
            r.LocalChatMeldungIn(f[0], zeile);
            // Only 42 is passed on; 35 ends with the display here.
            if (befehl == 42) r.TischChatWeiterleiten(f[0], zeile);
            break;
        }
        case 40:
            if (f.empty()) break;
            // Any value other than "1" counts as hidden. The flag is set before the V players are
            // told of changes.
            sp.Sichtbar = f[0] == "1";
            VS.SendeAlleAenderungen();
            break;
        case 52:
            if (!IstAdministrator(s)) {
                D.ProtokollZeile(52, "Ruhe von " + sp.Name + " abgelehnt.");
                break;
            }
            // Exactly one field is read as the number of minutes; with none or several, 15
            // applies.
            SetzeRuheMin(f.size() == 1 ? ZahlOder(f[0], 15) : 15, "Admin", true);
            break;
        case 60:
            PersoenlicheMeldung(s, text);
            break;
        case 71:
            r.ZeigeBild(sp.Name, roh);
            break;
        case 72:
            BildHandschlag(s, feld(0), text);
            break;
        case 75:
            if (!IstAdministrator(s)) {
                D.ProtokollZeile(75, "Bann von " + sp.Name + " abgelehnt.");
                break;
            }
            r.Verbannen(sp.Name, text, "KVONLINE B");
            break;
        case 76:
            // Only an exact "Y" grants it; any other text takes an earlier permission back.
            sp.ErlaubtUns = text == "Y";
            break;
        case 89:
            WeitergeleiteteMeldung(s, roh);
            break;
        case 92:
            PrivatChatSteuerung(s, f);
            break;
        case 93:
            if (r.PrivatChatOffen())
                r.PrivatChatTextKommtRein(sp.Name, text);
            else
                SendeBefehlAn(92, s, "CA&ChatClosed");
            break;
        default:
            break;
    }
}

// Shows a message that arrived on the sender's own link. A sender whose messages are switched off
// gets no answer, a hidden one gets a refusal.
void TPeerNetz::PersoenlicheMeldung(int s, const std::string& text) {
    const auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
    TRaumDienste& r = D.Raum();
    D.ProtokollZeile(60, "Meldung von " + sp.Name);
    if (!sp.OptMeldungen) {
        D.ProtokollZeile(60, "MeldungLesen=FALSE");
        return;
    }
    D.ProtokollZeile(60, "MeldungLesen=TRUE");
    if (!sp.Sichtbar && !r.MeldungenVonVersteckten()) {
        D.ProtokollZeile(60, "Lese keine Meldungen von Versteckten.");
        // The refusal is itself a command 60 and so runs through this method at the other end; the
        // test stops it from being answered there.
        if (!IstAutomatischeAblehnung(text)) SendeBefehlAn(60, s, kMeldungVonVersteckten);
        return;
    }
    D.ProtokollZeile(60, "Meldung von " + sp.Name + " jetzt anzeigen.");
    r.MeldungKommtRein(sp.Name, text);
    r.SpieleDenSound("soundprivatemeldung", 9, 2);
}

// "<hops><field 0>&<sender>&<addressee>&<scrambled text>", taken as it came on the wire: the
// scrambled bytes pass through the relays unchanged.
void TPeerNetz::WeitergeleiteteMeldung(int s, const std::string& roh) {
    // Each NaechstesFeld call takes one field off the front, so after three calls rest holds just
    // the scrambled text. The order of the calls is therefore fixed.
    std::string rest = roh;
    const std::string kopf = NaechstesFeld(rest);
    const std::string sender = common::AnsiZuUtf8(NaechstesFeld(rest));
    const std::string an = common::AnsiZuUtf8(NaechstesFeld(rest));
    if (kopf.empty()) return;
    TRaumDienste& r = D.Raum();
    // Addressed to the own player: the message ends here, shown or blocked, and is not relayed.
    // The checks use the sender's name from the message, since s is merely the last relay.
    if (an == Eigene().Name) {
        const std::string text = common::AnsiZuUtf8(TextVerschleiern(rest));
        D.ProtokollZeile(89, "Meldung von " + sender);
        if (r.IstAdminGesperrt(sender)) {
            D.ProtokollZeile(89, "ABL");
        } else if (DarfMeldungLesen(sender)) {
            D.ProtokollZeile(89, "Will Meldung lesen");
            r.MeldungKommtRein(sender, text);
            r.SpieleDenSound("soundprivatemeldung", 10, 2);
        } else {
            D.ProtokollZeile(89, "Meldung von " + sender + " blockiert.");
        }
        return;
    }
    // The hop budget is the single first digit; anything else gives -1 and is dropped by the next
    // test.
    const int h = kopf[0] >= '0' && kopf[0] <= '9' ? kopf[0] - '0' : -1;
    if (h < 2) return;
    // Replaces only the first character: a message arriving with 3 leaves with 2, all other bytes
    // as received. One arriving with 1 could be delivered above but is not passed on.
    const std::string weiter = std::to_string(h - 1) + roh.substr(1);
    int ziel = SpielerNummerVon(an);
    // Without a direct slot for the addressee the best chat server takes over, or the second one
    // if the message just came from the best.
    if (ziel < 0 || ziel == EigeneNummer) {
        int zweite = -1;
        ziel = Routen.ChatServerNummerExt(zweite, false, 0);
        if (ziel == s) ziel = zweite;
    }
    // Keeps the message from going back to the slot it came from or to the own slot; with no other
    // target it is dropped.
    if (ziel >= 0 && ziel != s && ziel != EigeneNummer)
        SendeRoh(89, ziel, weiter, std::to_string(h - 1) + "&" + sender + "&" + an);
}

// The exchange runs request, "Bild ist OK!", picture, thanks. The German words are compared
// literally, so both ends must use the same spelling. Refusals leave as command 60 and appear to
// the asker as a personal message.
void TPeerNetz::BildHandschlag(int s, const std::string& wort, const std::string& text) {
    const auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
    TRaumDienste& r = D.Raum();
    const std::string& name = sp.Name;
    if (wort == "Darf ich Bild senden?") {
        if (!sp.OptBilder) {
            D.ProtokollZeile(72, "Bild nicht angenommen von s=" + name);
            SendeBefehlAn(60, s, kBildNichtAngenommen);
        } else if (!Eigene().Sichtbar &&
                   D.WerteDatei().ReadBool("Einstellungen", "KeinBildWennVersteckt", true)) {
            D.ProtokollZeile(72, "Darf ich Bild senden? - Nicht wenn versteckt I s=" + name);
            SendeBefehlAn(60, s, Eigene().Name + kNimmtKeineBilder);
        } else if (!sp.Sichtbar && !r.MeldungenVonVersteckten()) {
            D.ProtokollZeile(72, "Darf ich Bild senden? - Nicht wenn versteckt II s=" + name);
            SendeBefehlAn(60, s, kBildVonVersteckten);
        } else {
            D.ProtokollZeile(72, "Darf ich Bild senden? - Bild OK  s=" + name);
            SendeBefehlAn(72, s, "Bild ist OK!&");
        }
    } else if (wort == "Bild ist OK!") {
        D.ProtokollZeile(72, "Wir dürfen das Bild senden s=" + name);
        r.BildSenden(name);
    } else if (wort == "Danke für das Bild!") {
        D.ProtokollZeile(72, "Bild ist angekommen s=" + name);
        r.BildAngekommen(text);
    }
}

// "PCREQUEST" is answered with a "CA" line, while a "CA" line only produces a text on screen.
// Since no "CA" is ever answered, the exchange ends after one reply.
void TPeerNetz::PrivatChatSteuerung(int s, const std::vector<std::string>& f) {
    if (f.empty()) return;
    const auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
    TRaumDienste& r = D.Raum();
    const std::string& name = sp.Name;
    if (f[0] == "PCREQUEST") {
        // An open window is reported first, so a second caller learns that the player is busy even
        // if the options would refuse him as well.
        if (r.PrivatChatOffen()) {
            SendeBefehlAn(92, s, "CA&ChatFensterOffen");
        } else if (!sp.OptPrivatChat ||
                   (Eigene().Status == TStatus::SpielLaeuft &&
                    D.WerteDatei().ReadBool("Einstellungen", "KeinPrivChatWennInSpiel", true))) {
            SendeBefehlAn(92, s, "CA&ZZKEINPrivaterChat");
        } else {
            r.PrivatChatOeffnen(name);
            r.PrivatChatTextAnzeigen(D.MeldungsText(126) + name);
            D.ProtokollZeile(92, "Privatchat mit " + name);
            SendeBefehlAn(92, s, "CA&Accept");
        }
        return;
    }
    if (f[0] != "CA" || f.size() < 2) return;
    const std::string& antwort = f[1];
    // "ChatClosed" is shown only if it comes from the current partner. Unknown answers are
    // ignored.
    if (antwort == "ChatFensterOffen")
        r.PrivatChatTextAnzeigen(name + D.MeldungsText(124));
    else if (antwort == "ZZKEINPrivaterChat")
        r.PrivatChatTextAnzeigen(name + D.MeldungsText(125));
    else if (antwort == "ChatClosed" && r.PrivatChatPartner() == name)
        r.PrivatChatTextAnzeigen(name + D.MeldungsText(127));
    else if (antwort == "Accept")
        r.PrivatChatTextAnzeigen(D.MeldungsText(126) + name);
}

}  // namespace kvonline::peer
