// The peers' commands about tables: a table opened, a join asked and answered, the organiser gives
// up or starts, a player's status changed, and what goes on to the own game program. Each command
// changes the picture of the player whose link it came on, or the own table when it concerns it.
// The organiser of a table may be another PC than the one its number names (a table handed over
// to the fastest PC), so an organiser's command is not checked against the number's name.

#include <climits>
#include <set>

#include "kvonline/peer/felder.h"
#include "kvonline/peer/peernetz.h"

namespace kvonline::peer {

namespace {

// Dispatches the numbered table commands onto two records, the sender's slot and the own slot, and
// passes the outcome to the game program, the room services and the peers. A join runs as a
// handshake: command 4 reaches BeitrittsAnfrage at the organiser, which books the guest and
// replies with 5, and BeitrittsAntwort takes that reply up at the guest. Trouble reports arrive
// directly (63) or routed and are counted, handed to the game program or returned as 65. What ties
// players to a table is the equality of their SpielNummer texts, so both sides must cut them to
// the same 16 bytes.
std::string Kurz16(const std::string& text) {
    return text.size() > 16 ? text.substr(0, 16) : text;
}

bool IstOffen(TStatus s) {
    return s == TStatus::OffenesSpiel || s == TStatus::COffenesSpiel;
}

}  // namespace

// Looks only at the character after the first hyphen: "Anna-C12" gives true, "Anna-12" false. The
// length check makes a number that ends in its hyphen, such as "Anna-", false as well.
bool IstCSpiel(const std::string& spielNummer) {
    const std::size_t p = spielNummer.find('-');
    return p != std::string::npos && p + 1 < spielNummer.size() && spielNummer[p + 1] == 'C';
}

// Callers turn this into the number of seats: types 38, 39 and 40 have two, the other types four.
bool IstZweierBrettspiel(int spielTyp) {
    return spielTyp >= 38 && spielTyp <= 40;
}

// Counts distinct names, so a player who fills two slots takes one seat. Placeholder names
// starting with '?' are left out, and other players need a standing link, while the own slot
// counts without one. Pass -1 as ohne to leave nobody out.
int TPeerNetz::SpielerAmTisch(const std::string& spielNummer, int ohne) {
    std::set<std::string> namen;
    for (int i = 0; i < kSlots; ++i) {
        const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
        if (i == ohne || sp.Name.empty() || sp.Name[0] == '?' || sp.SpielNummer != spielNummer) continue;
        if (i == EigeneNummer || SlotVerbunden(i)) namen.insert(sp.Name);
    }
    return static_cast<int>(namen.size());
}

// Answers only for the table in the own slot. The caller passes the asking player's slot as ohne,
// so a repeated request is not counted against itself.
bool TPeerNetz::TischHatPlatz(const std::string& spielNummer, int ohne) {
    if (!EigeneGueltig()) return false;
    D.ProtokollZeile(4, "Ist das Spiel " + spielNummer + " noch offen?");
    // The check for an empty number comes first because without an open table the own number is
    // empty too, and the two would compare equal.
    if (spielNummer.empty() || spielNummer != Eigene().SpielNummer) {
        D.ProtokollZeile(4, "Das Spiel " + spielNummer + " ist nicht mehr offen.");
        D.ProtokollZeile(4, "Wir haben das Spiel " + Eigene().SpielNummer + " offen.");
        return false;
    }
    // With the organiser and two guests seated, 3 < 4 lets another guest in; at a two-seat table
    // the organiser and one guest give 2 < 2, which is full.
    return SpielerAmTisch(spielNummer, ohne) < (IstZweierBrettspiel(Eigene().SpielTyp) ? 2 : 4);
}

// Sets the reported ping back to the "none reported" value wherever the name occurs. The slot loop
// goes on after a hit, because the same name may stand in several slots.
void TPeerNetz::LoopPingZuruecksetzen(const std::string& name) {
    for (int i = 0; i < kSlots; ++i) {
        auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
        if (sp.Name == name) {
            sp.GemeldeterPing = kKeinGemeldeterPing;
            sp.LoopPingTick = 0;
        }
    }
    const int c = CRouten.GetCSpielerinNummer(name);
    if (c >= 0) {
        auto& sp = CRouten.CSpielerinnen[static_cast<std::size_t>(c)];
        sp.GemeldeterPing = kKeinGemeldeterPing;
        sp.LoopPingTick = 0;
    }
}

// The same reset as LoopPingZuruecksetzen, but for all entries of both lists; it runs when an
// organiser has accepted us.
void TPeerNetz::PingLoopNull() {
    for (auto& sp : Spielerinnen) {
        sp.GemeldeterPing = kKeinGemeldeterPing;
        sp.LoopPingTick = 0;
    }
    for (auto& sp : CRouten.CSpielerinnen) {
        sp.GemeldeterPing = kKeinGemeldeterPing;
        sp.LoopPingTick = 0;
    }
}

// s is the slot whose link delivered the command. Both slots are checked once here, so the cases
// and the helpers they call may index them directly. feld yields an empty text for a field that
// was not sent, whereas f[i] needs a size check first. Unknown command numbers are ignored.
void TPeerNetz::TischBefehl(int s, int befehl, const std::vector<std::string>& f, const std::string& text) {
    if (!EigeneGueltig() || !IstGueltigeNummer(s)) return;
    auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
    auto& e = Eigene();
    const auto feld = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
    TRaumDienste& r = D.Raum();
    switch (befehl) {
        case 3: {
            if (feld(0).empty()) break;
            sp.SpielTypName = feld(0).substr(0, 20);
            // The number is first built from the sender's name and field 1, so "Anna" with "7"
            // becomes "Anna-7". A fourth field replaces it with a complete number, which need not
            // begin with the sender's name.
            sp.SpielNummer = Kurz16(sp.Name + "-" + feld(1));
            // The type travels one higher than it is stored: 12 on the wire becomes 11, and the
            // fallback 255 becomes 254.
            sp.SpielTyp = static_cast<std::uint8_t>(ZahlOder(feld(2), 255) - 1);
            if (f.size() >= 4) sp.SpielNummer = Kurz16(f[3]);
            D.ProtokollZeile(3, sp.Name + " hat soeben das Spiel " + sp.SpielNummer + " eröffnet.");
            // Must follow the assignment of SpielNummer, since the number decides which of the two
            // open states is set.
            SetzeStatusVon(s, IstCSpiel(sp.SpielNummer) ? TStatus::COffenesSpiel : TStatus::OffenesSpiel, 11);
            break;
        }
        case 4:
            if (!f.empty()) BeitrittsAnfrage(s, f[0]);
            break;
        case 5:
            // BeitrittsAntwort reads f[0] unchecked, so an empty field list has to stop here.
            if (!f.empty()) BeitrittsAntwort(s, f);
            break;
        case 6: {
            const std::string spiel = sp.SpielNummer;
            // Only when the number names the sender as organiser and we sit at the same table does
            // giving up affect us as well. If a mere guest leaves, just that guest's slot is reset
            // below.
            if (!spiel.empty() && sp.Name == OrganisatorAusSpielNummer(spiel) && e.SpielNummer == spiel) {
                SetzeStatusVon(EigeneNummer, TStatus::Warten, 13);
                e.SpielTypName.clear();
                e.SpielNummer.clear();
                // Peers that receive this run the same case with us as the sender. As we are not
                // the organiser the number names, they clear only our slot.
                GlobalSendeBefehl(6, "");
                D.SendeAnDuzo(240, "18");
            }
            SetzeStatusVon(s, TStatus::Warten, 14);
            sp.SpielTypName.clear();
            sp.SpielNummer.clear();
            break;
        }
        case 7:
            if (!f.empty() && f[0] == e.SpielNummer && e.Status == TStatus::OffenesSpiel)
                SetzeStatusVon(EigeneNummer, TStatus::SpielLaeuft, 15);
            break;
        case 8:
            if (!feld(0).empty()) r.SetzeSpielLaeuft(f[0]);
            break;
        case 10:
            if (e.Status == TStatus::SpielLaeuft) D.SendeAnDuzo(205, "");
            break;
        case 12:
            if (!f.empty())
                SendeBefehlAn(14, s, f[0] + (f[0] == e.SpielNummer && !IstOffen(e.Status) ? "&0&" : "&1&"));
            break;
        case 14:
            // Field 0 can be empty even though field 1 is "1", and would then equal an empty own
            // number. Hence the check that we have a table at all.
            if (feld(1) == "1" && !e.SpielNummer.empty() && feld(0) == e.SpielNummer)
                r.OffenesSpielVerlassen();
            break;
        case 15: {
            const int st = ZahlOder(feld(1), -1);
            // A player can report only the own status, under the name its slot carries. The range
            // 0 to 7 covers the values of TStatus and must be checked before the cast; a missing
            // number becomes -1 and is dropped.
            if (f.size() < 2 || f[0] != sp.Name || st < 0 || st > 7) break;
            SetzeStatusVon(s, static_cast<TStatus>(st), 16);
            if (static_cast<TStatus>(st) != TStatus::Warten) break;
            sp.SpielNummer.clear();
            // If the player who went back to waiting is the organiser of our open table, we go
            // back to waiting too. A game already running is left alone.
            if (e.Status == TStatus::OffenesSpiel && OrganisatorAusSpielNummer(e.SpielNummer) == sp.Name)
                SetzeStatusVon(EigeneNummer, TStatus::Warten, 17);
            break;
        }
        case 16:
            if (e.Status == TStatus::Warten && !feld(0).empty()) r.SpielBeitreten(f[0]);
            break;
        case 17:
            ++BereitZaehler;
            D.ProtokollZeile(17, D.Produktname() + " Client " + sp.Name + " ist bereit zum Verbinden.");
            // Compares for equality, so reports beyond the target do not trigger the message
            // again. With BereitSoll at 3 the third report sends it; a target of 0 switches it
            // off.
            if (BereitSoll > 0 && BereitZaehler == BereitSoll)
                D.SendeAnDuzo(203, std::to_string(BereitSoll) + "&" + e.SpielNummer + "&");
            break;
        case 26:
            SetzeStatusVon(s, TStatus::Warten, 18);
            break;
        case 63:
            if (f.size() >= 2) NetzStoerungMelden(s, f[0], f[1]);
            break;
        case 64:
            VerbindungsDatenAnDuzo(sp.Name, text);
            break;
        case 65:
            SpielNichtErreicht(feld(0));
            break;
        case 69:
            D.ProtokollZeile(0, text);
            break;
        case 84:
            D.ProtokollZeile(84, "Server will Spiel starten");
            D.ProtokollZeile(84, "Wir sind in Spiel " + e.SpielNummer + " Server startet Spiel:" + text);
            // The start is passed on only if the sender's slot carries our table number. Without
            // the check for an empty number, two players without a table would match.
            if (!e.SpielNummer.empty() && sp.SpielNummer == e.SpielNummer) {
                D.ProtokollZeile(244, "Meldung an " + D.Produktname());
                D.SendeAnDuzo(244, text);
            }
            break;
        case 91:
            D.ProtokollZeile(91, "Server setzt uns wieder ins Warten zurück, da wir nicht mit Spiel " +
                                     feld(0) + " verbinden konnten.");
            if (!e.SpielNummer.empty() && feld(0) == e.SpielNummer) r.OffenesSpielVerlassen();
            break;
        case 99:
            D.SendeAnDuzo(249, text);
            break;
        default:
            break;
    }
}

// The organiser's side of a join. The tests run in order and the first that fails fixes the
// refusal; every path ends in exactly one command 5 to the asker.
void TPeerNetz::BeitrittsAnfrage(int s, const std::string& spiel) {
    auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
    auto& e = Eigene();
    TRaumDienste& r = D.Raum();
    const std::string name = sp.Name;
    D.ProtokollZeile(4, name + " will an unserem Tisch jassen.");
    std::string text;
    int grund = 0;
    bool angenommen = false;
    // Only notes the reason; the refusal itself is sent once, after all tests. Code 1 stands for
    // no seat, 2 for a blocked player, 3 for a build that is too old, 5 for a table no longer open
    // and 0 for the rest.
    const auto ablehnen = [&](int g, const std::string& t) {
        grund = g;
        text = t;
    };
    // For the first 5000 ticks (five seconds) after opening, such a table admits only the players
    // on the room's list. After that it is treated like any other table.
    const bool cTisch = !r.CSpielNummer().empty() && e.SpielNummer == r.CSpielNummer() &&
                        Jetzt() - CSpielGeoeffnetTick < 5000;
    bool dabei = false;
    std::string namen;
    const std::vector<std::string> cNamen = r.CSpielerNamen();
    for (std::size_t i = 0; i < cNamen.size(); ++i) {
        // Runs through the whole list even after a hit, because the refusal text needs all the
        // names.
        dabei = dabei || cNamen[i] == name;
        namen += (i > 0 ? ", " : "") + cNamen[i];
    }
    std::string variante;
    int empfohlen = 0;
    if (cTisch && !dabei) {
        D.ProtokollZeile(
            4, name + "= will am C Org-Tisch jassen, sass aber nicht am C Org-Tisch (" + namen + ")");
        ablehnen(1, namen + " sitzen an diesem Tisch.");
    } else if (!sp.OptTisch) {
        Routen.SendeDatenPaketAn(e.Name, name, "RUHE WEIL GESPERRT&ANTWORT 4", true, false);
        D.ProtokollZeile(4, "Wir blockieren diese Spielerin");
        ablehnen(2, "Du darfst nicht an meinem Tisch jassen");
    } else if (!r.KenntVariante(sp.Build, variante)) {
        D.ProtokollZeile(4, variante);
        ablehnen(0, variante);
    } else if (sp.Build < r.MindestBuild()) {
        ablehnen(3, name + "$ verwendet eine zu alte Version von " + D.Produktname() +
                        " ( erforderlich: " + std::to_string(r.MindestBuild()) + ", Build von " + name +
                        ": " + std::to_string(sp.Build) + " ).");
    } else if (r.VersionZuAlt(sp.Build, empfohlen)) {
        D.ProtokollZeile(4, "Empfohlener Build : " + std::to_string(empfohlen));
        D.ProtokollZeile(4, "\nBuild von " + name + " : " + std::to_string(sp.Build));
        ablehnen(3, name + " verwendet eine ältere Version (" + std::to_string(sp.Build) +
                        ") als empfohlen. " + e.Name +
                        " empfiehlt dir ein Update und lässt dich danach wieder zu.");
    } else if (!r.HatAdminFlagge() && e.PNum > 0 && e.PNum == sp.PNum && r.TestSpielTyp() != 0) {
        // An equal PNum counts as the same person only if it is positive, so two players still
        // holding the default -1 are not taken for one.
        ablehnen(0, "Du darfst nicht bei dir selbst am Tisch jassen.");
    } else {
        D.ProtokollZeile(4, name + " möchte dem Spiel " + spiel + " beitreten.");
        D.ProtokollZeile(4, "Wir haben Spiel " + e.SpielNummer + " offen.");
        // A request for a different number while our table is open matches nothing here and is
        // refused with an empty text and code 0.
        if (spiel == e.SpielNummer && IstOffen(e.Status)) {
            D.ProtokollZeile(4, "Noch Platz am Tisch?");
            if (TischHatPlatz(spiel, s)) {
                // The guest is booked before the answer goes out, so the count for a full table
                // further down already includes the newcomer.
                sp.SpielNummer = Kurz16(spiel);
                SetzeStatusVon(s, TStatus::OffenesSpiel, 12);
                angenommen = true;
                text = "Tisch hat noch Platz";
            } else {
                ablehnen(1, "Sorry! Tisch ist voll.");
            }
        }
        D.ProtokollZeile(
            4, "\nSpielerin " + name + (angenommen ? " darf eintreten." : " darf nicht eintreten.") + text);
        // Replaces whatever text was set before with reason 5. The own record goes out as well,
        // since the asker still took the table for open.
        if (!IstOffen(e.Status)) {
            ablehnen(5, "Das Spiel ist nicht mehr offen.");
            SendeMeineDaten(-1);
        }
    }
    if (!angenommen) {
        SendeBefehlAn(5, s, spiel + "&0&" + text + "&" + std::to_string(grund));
        return;
    }
    LoopPingZuruecksetzen(name);
    SendeBefehlAn(5, s, spiel + "&1&" + text + "&" + DuzoPort + "&");
    // Tests for exactly full: at a four-seat table this is reached when the third guest has been
    // booked.
    if (SpielerAmTisch(spiel, -1) == (IstZweierBrettspiel(e.SpielTyp) ? 2 : 4)) {
        D.ProtokollZeile(4, "Der Tisch ist voll - GONG...");
        r.TischIstVoll(spiel);
        r.SpieleDenSound("soundvieramtisch", 0, 0);
    }
}

// The guest's side of a join. f must hold at least the table number. The sender's slot takes that
// number whether we were accepted or not.
void TPeerNetz::BeitrittsAntwort(int s, const std::vector<std::string>& f) {
    auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
    auto& e = Eigene();
    TRaumDienste& r = D.Raum();
    const std::string spiel = Kurz16(f[0]);
    sp.SpielNummer = spiel;
    const bool angenommen = f.size() > 1 && f[1] == "1";
    const std::string grund = !angenommen && f.size() > 3 ? f[3] : std::string();
    // Field 3 has two meanings: after "1" it is the port of the organiser's game program, after
    // "0" the reason code.
    if (angenommen && f.size() > 3) DuzoPort = f[3];
    D.ProtokollZeile(5, "Wir erhalten Meldung bzgl. Spiel " + spiel);
    // An answer may arrive after we have sat down elsewhere, and it must not pull us away from
    // that table.
    if (e.Status != TStatus::Warten) {
        D.ProtokollZeile(5, "Wir sind nicht mehr im Status Warten, d.h. wir gehen nicht an Tisch " + spiel);
    } else {
        r.JoinClickZuruecksetzen();
        if (angenommen) {
            PingLoopNull();
            AkzeptiertTick = Jetzt();
            D.ProtokollZeile(5, "Der Server hat uns akzeptiert.");
            if (r.PlatzNehmen(spiel)) {
                // An equal public address means both PCs sit behind the same router, so the
                // organiser is reached by its LAN address.
                const bool lan = sp.WanIP == e.WanIP;
                const std::string adresse = lan ? sp.LanIP : sp.WanIP;
                D.ProtokollZeile(5, std::string(lan ? "IP Adresse (LAN) : " : "\rIP Adresse : ") + adresse +
                                        " Port:" + DuzoPort);
                D.SendeAnDuzo(
                    202, adresse + "&" + DuzoPort + "&" + e.Name + "&" + e.LanIP + "&" + e.SpielNummer + "&");
            }
        } else {
            D.ProtokollZeile(5, "Der Server hat uns abgelehnt.");
            D.ProtokollZeile(5, "AG=" + grund);
            if (f.size() >= 3) {
                D.ProtokollZeile(5, "Grund: " + f[2]);
                r.ChatMeldungIn("Info", "Der Server " + sp.Name + " hat dich abgelehnt.\r\nGrund: " + f[2]);
            }
        }
    }
    SendeMeineDaten(-1);
}

void TPeerNetz::SpielNichtErreicht(const std::string& spiel) {
    if (EigeneGueltig() && !Eigene().SpielNummer.empty() && spiel == Eigene().SpielNummer)
        D.SendeAnDuzo(234, "");
}

// Handles a trouble report that came by routing. If it does not concern our table, the reporter
// gets "M65" back by the same way. Unlike NetzStoerungMelden it counts nothing.
void TPeerNetz::StoerungGeroutet(const std::string& von, const std::string& text, const std::string& spiel) {
    if (!EigeneGueltig()) return;
    if (!spiel.empty() && spiel == Eigene().SpielNummer)
        D.SendeAnDuzo(231, von + "&" + text);
    else
        Routen.SendeDatenPaketAn(Eigene().Name, von, "M65&" + spiel, true, false);
}

// Three outcomes: a report for another table is returned with 65, one for our table once it is no
// longer open goes to the game program, and one for our open table is counted.
void TPeerNetz::NetzStoerungMelden(int s, const std::string& text, const std::string& spiel) {
    auto& e = Eigene();
    if (spiel.empty() || spiel != e.SpielNummer) {
        if (!spiel.empty()) SendeBefehlAn(65, s, spiel);
        return;
    }
    if (!IstOffen(e.Status)) {
        D.SendeAnDuzo(231, Name(s) + "&" + text);
        return;
    }
    // At INT_MAX the counter restarts at 17, not 0. That avoids the overflow and stays above 3, so
    // the threshold is not met a second time.
    NetzStoerungen = NetzStoerungen == INT_MAX ? 17 : NetzStoerungen + 1;
    // Only the count of exactly 3 goes on, so later reports do not repeat the announcement.
    if (NetzStoerungen != 3 || e.CMarke || e.VServer) return;
    VServerWegenStoerung = true;
    TRaumDienste& r = D.Raum();
    r.LocalChatMeldungIn("Info", "Die SpielerInnen an deinem Tisch können nicht mit deinem " +
                                     D.MeldungsText(234) + " verbinden.");
    r.LocalChatMeldungIn(
        "Info", D.MeldungsText(201) + " schaltet deshalb auf VServer um. Damit klappt es bestimmt ;-).");
    D.ProtokollZeile(63, "Clients melden Netzstörungen => VServer einschalten");
    VServerEinschalten();
}

void TPeerNetz::DuzoProblemMelden(const std::string& spielNummer, const std::string& text) {
    // An empty number would match all players without a table, so it has to stop here.
    if (!EigeneGueltig() || spielNummer.empty()) return;
    const auto& e = Eigene();
    const std::string paket = "DuzoProblem&" + e.SpielNummer + "&" + e.Name + "&" + text;
    std::set<std::string> namen;
    for (int i = 0; i < kSlots; ++i) {
        const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
        if (i != EigeneNummer && sp.SpielNummer == spielNummer) namen.insert(sp.Name);
        // The slot index is used for both lists, so CSpielerinnen must have at least kSlots
        // entries.
        const auto& c = CRouten.CSpielerinnen[static_cast<std::size_t>(i)];
        if (c.SpielNummer == spielNummer) namen.insert(c.Name);
    }
    // The slot loop skips the own slot, but the second list may still contribute the own name. The
    // set also ensures that a player found in both lists gets a single packet.
    namen.erase(e.Name);
    namen.erase(std::string());
    for (const auto& name : namen) Routen.SendeDatenPaketAn(e.Name, name, paket, true, false);
    D.SendeAnDuzo(249, "DuzoProblem&" + e.Name + "&" + text);
}

}  // namespace kvonline::peer
