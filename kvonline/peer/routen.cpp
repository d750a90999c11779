// Routed packets "from&to&hops&number&data" (peer command 101) and rerouted commands
// "command&destination&text" (peer command 102).
//
// Who may speak for whom: a packet with its full hop budget comes first-hand, so its sender must
// be the player of the link it came on; nobody may send a packet in our own name; a packet only
// feeds frames into a slot ("RP") when it came on that player's own link; and nothing that arrives
// through a relay counts as an administrator's word.

#include "kvonline/peer/routen.h"

#include <algorithm>
#include <tuple>

#include "common/texte.h"
#include "kvonline/peer/felder.h"
#include "kvonline/peer/netzdienste.h"
#include "kvonline/peer/peernetz.h"
#include "platform/clock.h"

namespace kvonline::peer {

namespace {

// Every packet starts with this budget, and PaketEmpfangen reads a full budget as the sign of a
// first-hand packet. Each relay passes on one less: 3 arrives at the first relay, 2 at the second,
// 1 at the third, 0 at the fourth, which may still hand it to a directly linked target but to
// nobody else.
constexpr int kHopsAnfang = 3;
// Milliseconds, so two minutes. It is both the greatest age of a route and the shortest pause
// between two cleanings, so an entry can outlive it until the next cleaning comes round.
constexpr std::uint64_t kRoutenAlter = 120000;

// The route table finds its destinations through this comparison, while the checks of sender and
// receiver in PaketEmpfangen compare names exactly.
bool GleicherName(const std::string& a, const std::string& b) {
    return common::KleinText(a) == common::KleinText(b);
}

}  // namespace

TNetzDienste& TRouten::Dienste() {
    return N.D;
}

std::string TRouten::Name(int slot) const {
    return TPeerNetz::IstGueltigeNummer(slot) ? N.Spielerinnen[static_cast<std::size_t>(slot)].Name
                                              : std::string();
}

// The slot is not checked here, so callers must have ruled out -1 first; that is why each use
// stands behind a test for r >= 0 or the like.
bool TRouten::Nullmodus(int slot) const {
    return N.Spielerinnen[static_cast<std::size_t>(slot)].Servermodus == 2;
}

// SendeBefehlAn reports success as zero or false, which is turned round here: true means the
// packet was handed over. A slot of -1 simply gives false, so callers may pass a relay that was
// not found.
bool TRouten::Senden(int slot, const std::string& paket) {
    return TPeerNetz::IstGueltigeNummer(slot) && !N.SendeBefehlAn(101, slot, paket);
}

// ---------------------------------------------------------------- sending

void TRouten::SendeDatenPaketAn(const std::string& von, const std::string& an, const std::string& daten,
                                bool direkt, bool nurEinmal) {
    try {
        if (an.empty() || !N.EigeneNummerGueltig()) return;
        const int z = N.SpielerNummerVon(an);
        // Built once, so all copies sent below carry the same packet number. The relays and the
        // receiver can then drop the second copy in BereitsDa; drawing a new number for each way
        // would deliver the data twice.
        const std::string paket = von + "&" + an + "&" + std::to_string(kHopsAnfang) + "&" +
                                  std::to_string(GetPakNum(von, an)) + "&" + daten;
        const bool eigenes = von == N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].Name;
        const std::int32_t eigenerMittelPing =
            N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].MittelPing;
        // The relay-server table's game data (kvonline/lobby, IstDuzoDuzoKommunikation) are not
        // known here yet.
        const bool vsDaten = false;
        if (z >= 0 && z != N.EigeneNummer && direkt) {
            const bool direktOk = Senden(z, paket);
            if (direktOk && (nurEinmal || vsDaten)) return;
            int beste = -1, zweite = -1;
            // A slow direct line gets a second copy through the learned relay if that way costs
            // less. Without a table entry GetRoute answers z itself; its cost is then z.Ping plus
            // z.MittelPing, which does not beat z.Ping, so the same link is not used twice.
            if (direktOk && N.Spielerinnen[static_cast<std::size_t>(z)].Ping > 500) {
                const int r = GetRoute(-1, an);
                if (r >= 0 && !Nullmodus(r) &&
                    WegKostenUeber(z, r) < N.Spielerinnen[static_cast<std::size_t>(z)].Ping &&
                    Senden(r, paket))
                    return;
            }
            // The direct link failed, so one relay must take over. The chat servers are asked only
            // when GetRoute knows no way at all; beste and zweite otherwise stay -1, which the
            // gateway step below relies on.
            if (!direktOk) {
                const int r = GetRoute(-1, an);
                if (r >= 0) {
                    if (!Nullmodus(r) && r != z && Senden(r, paket)) return;
                } else {
                    beste = ChatServerNummerExt(zweite, false, 0);
                    if (beste >= 0 && beste != z) {
                        if (Senden(beste, paket)) return;
                    } else if (zweite >= 0 && zweite != z && Senden(zweite, paket)) {
                        return;
                    }
                }
            }
            // Only our own packets look for a gateway, after a failed direct send or on a slow
            // line. The test frei leaves out the target and the chat servers already considered,
            // and at most one of the two gateways is tried.
            if (eigenes && (!direktOk || (SchnellePfadSucheDirekt && IstUmwegSchneller(z)))) {
                const auto [cGateway, cAlternative] = N.CRouten.getCCGateway("SendeDatenPaketAn1", an);
                const auto frei = [&](int g) { return g >= 0 && g != z && g != beste && g != zweite; };
                if (frei(cGateway))
                    Senden(cGateway, paket);
                else if (frei(cAlternative))
                    Senden(cAlternative, paket);
            }
            return;
        }
        // From here the packet goes through up to two relays: the target is not linked, is
        // ourselves, or the caller did not want the direct way. Gateways have first claim on both
        // places, and whatever stays empty is filled below.
        int erster = -1, zweiter = -1;
        if (eigenes && SchnellePfadSuche) {
            const auto [cGateway, cAlternative] = N.CRouten.getCCGateway("SendeDatenPaketAn2", an);
            if (cGateway >= 0 && !Nullmodus(cGateway)) erster = cGateway;
            if (cAlternative >= 0 && !Nullmodus(cAlternative)) zweiter = cAlternative;
        }
        if (erster < 0 || zweiter < 0) {
            const int r = GetRoute(-1, an);
            // std::max only keeps the index valid when no route was found; the reference is not
            // read in that case, because r >= 0 is tested first.
            const auto& rs = N.Spielerinnen[static_cast<std::size_t>(std::max(r, 0))];
            if (r >= 0 && !Nullmodus(r) && (rs.Ping < 250 || rs.Ping < eigenerMittelPing)) {
                (erster < 0 ? erster : zweiter) = r;
            } else {
                int zweite = -1;
                const int beste = ChatServerNummerExt(zweite, false, 0);
                // The chat servers fill the empty places without repeating a relay. If the first
                // place is taken by slot 4 and the best chat server is also slot 4, the second
                // place gets the runner-up instead.
                if (erster < 0 && zweiter < 0) {
                    erster = beste;
                    zweiter = zweite;
                } else if (erster < 0) {
                    erster = beste == zweiter ? zweite : beste;
                } else {
                    zweiter = beste == erster ? zweite : beste;
                }
            }
        }
        if (Senden(erster, paket) && (nurEinmal || (vsDaten && eigenerMittelPing > 500))) return;
        // A router known for the target, or else the learned route, takes the second place from
        // the choice above unless it already is the first relay. The final comparison keeps both
        // copies from going down one link.
        const int vs = N.VS.VSRouterNr(an);
        const int r = vs >= 0 ? vs : GetRoute(-1, an);
        if (r >= 0 && !Nullmodus(r) && r != erster) zweiter = r;
        if (zweiter >= 0 && zweiter != erster) Senden(zweiter, paket);
    } catch (...) {
        Dienste().ExceptionProtokollieren("SendeDatenPaketAn");
    }
}

// The prefix "KV" is the word that WortVerarbeiten on the other side strips before giving the text
// to the game program as command 249, so both branches end in the same call, here or at the
// receiver.
void TRouten::SendeDuzoDatenAn(const std::string& von, const std::string& an, const std::string& text) {
    if (N.EigeneNummerGueltig() && an == N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].Name)
        Dienste().SendeAnDuzo(249, text);
    else
        SendeDatenPaketAn(von, an, "KV&" + text, true, false);
}

// Asking also records: the first call for a packet answers false and remembers it, later ones
// answer true. Call it once per arriving packet. If it throws, the packet counts as new, so a
// duplicate is preferred to a loss.
bool TRouten::BereitsDa(const std::string& von, const std::string& an, std::int32_t nummer) {
    try {
        // Each bucket knows the 20-second slice it holds: one left untouched for a minute is stale.
        const std::uint64_t scheibe = platform::tickCount64() / 20000;
        const auto eimer = [&](std::uint64_t k) -> std::unordered_set<std::string>& {
            auto& e = Eimer[static_cast<std::size_t>(k % 3)];
            if (EimerScheibe[static_cast<std::size_t>(k % 3)] != k) {
                e.clear();
                EimerScheibe[static_cast<std::size_t>(k % 3)] = k;
            }
            return e;
        };
        const std::string schluessel = "V=" + von + "A=" + an + "P=" + std::to_string(nummer) + "&";
        auto& jetzt = eimer(scheibe);
        // Looking at the current and the previous slice remembers a packet for 20 to 40 seconds.
        // One recorded at 39 s lies in slice 1, is still found at 59 s from slice 2, and is gone
        // at 60 s in slice 3. The test for scheibe > 0 keeps the unsigned subtraction from
        // wrapping.
        if (jetzt.count(schluessel) || (scheibe > 0 && eimer(scheibe - 1).count(schluessel))) return true;
        jetzt.insert(schluessel);
        return false;
    } catch (...) {
        Dienste().ExceptionProtokollieren("bereitsda");
        return false;
    }
}

// ---------------------------------------------------------------- receiving and forwarding

void TRouten::PaketEmpfangen(int s, const std::string& text) {
    if (!N.EigeneNummerGueltig() || !TPeerNetz::IstGueltigeNummer(s)) return;
    // From "A&B&3&17&KV&Text" the four reads below take A, B, 3 and 17 and leave "KV&Text" in
    // rest. The data may therefore contain "&" itself. A budget or number that cannot be read
    // becomes 0.
    std::string rest = text;
    const std::string von = NaechstesFeld(rest);
    const std::string an = NaechstesFeld(rest);
    const std::int32_t hops = ZahlOder(NaechstesFeld(rest), 0);
    const std::int32_t nummer = ZahlOder(NaechstesFeld(rest), 0);
    const std::string eigener = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].Name;
    // A first-hand packet names the player of its link; no one speaks in our name.
    if (von.empty() || an.empty() || von == eigener || hops > kHopsAnfang ||
        (hops == kHopsAnfang && von != Name(s))) {
        Dienste().ProtokollZeile(101, "Paket von " + von + " über " + Name(s) + " abgelehnt.");
        return;
    }
    if (an != eigener) {
        // The key holds no hop count, so a packet that comes round in a circle with a smaller
        // budget is still recognised and stops here.
        if (BereitsDa(von, an, nummer)) return;
        const std::string weiter =
            von + "&" + an + "&" + std::to_string(hops - 1) + "&" + std::to_string(nummer) + "&" + rest;
        const int z = N.SpielerNummerVon(an);
        bool weitergegeben = false;
        // A directly linked target gets the packet whatever budget is left, since this is its last
        // step. Only the search for another relay below needs a budget that is not used up.
        if (z >= 0 && z != s && z != N.EigeneNummer) {
            weitergegeben = Senden(z, weiter);
        } else if (hops - 1 >= 0) {
            int zweite = -1;
            const int beste = ChatServerNummerExt(zweite, false, 0);
            // Passing s lets GetRoute tell that neighbour, when we know no way, to forget its
            // route through us.
            const int r = GetRoute(s, an);
            const auto nichtSender = [&](int i) { return Name(i) != von; };
            if (r >= 0 && r != s && nichtSender(r)) weitergegeben = Senden(r, weiter);
            if (!weitergegeben && beste >= 0 && beste != s && beste != r && nichtSender(beste))
                weitergegeben = Senden(beste, weiter);
            if (!weitergegeben && zweite >= 0 && zweite != s && zweite != r && zweite != beste &&
                nichtSender(zweite))
                weitergegeben = Senden(zweite, weiter);
            // Last resort: any other linked slot, until one send succeeds. The link the packet
            // came on, the original sender and the relays already considered are left out, so it
            // is not sent straight back.
            for (int i = 0; !weitergegeben && i < kSlots; ++i)
                if (i != s && i != beste && i != zweite && i != r && i != N.EigeneNummer &&
                    N.SlotVerbunden(i) && nichtSender(i) && Name(i) != Name(s))
                    weitergegeben = Senden(i, weiter);
        }
        // The way back is learned from traffic: von is reachable through s. A relay learns this
        // only when it could pass the packet on.
        if (weitergegeben) RouteEvtAufzeichnen(s, von, true);
        return;
    }
    // Later copies end here before a route is recorded, so the route to von points to the link
    // whose copy arrived first.
    if (BereitsDa(von, an, nummer)) return;
    RouteEvtAufzeichnen(s, von, true);
    // A full budget means first-hand, and the check above has already tied such a packet to the
    // name of slot s. WortVerarbeiten builds its stricter words on this flag.
    WortVerarbeiten(s, von, rest, hops == kHopsAnfang);
}

// The first field picks the branch and the rest is handed on. The order of the branches matters: a
// word whose extra conditions fail moves on to the later ones, which is how a refused "GFILE"
// reaches the log line at the end.
void TRouten::WortVerarbeiten(int s, const std::string& von, std::string daten, bool direkt) {
    const std::string wort = NaechstesFeld(daten);
    if (wort == "KV") {
        Dienste().SendeAnDuzo(249, daten);
    } else if (wort == "WILLSPIELVERLASSENINFO") {
        Dienste().SendeAnDuzo(249, "WILLDASPIELVERLASSEN&" + von + "&" +
                                       N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].Name + "&" +
                                       daten);
    } else if (wort == "RE") {
        // The via name is the sender itself, so a player can only withdraw routes that lead
        // through it.
        RouteLoeschen(von, NaechstesFeld(daten));
    } else if (wort == "RP") {
        // Frames of a player are taken only from that player's own link, and only into its slot.
        if (direkt && N.SpielerNummerVon(von) == s)
            N.DatenEmpfangen(s, common::Utf8ZuAnsi(daten));
        else
            Dienste().ProtokollZeile(101, "RP von " + von + " über " + Name(s) + " abgelehnt.");
    } else if (wort == "TriggerConnection" || wort == "VerbindeNachTrigger") {
        // Separate variables fix the order in which the fields are cut off. Written as several
        // arguments of one call, the order of the reads would be unspecified and the fields could
        // change places.
        const std::string name = NaechstesFeld(daten), ip = NaechstesFeld(daten), port = NaechstesFeld(daten);
        N.TriggerConnectionVormerken(name, ip, port, wort);
    } else if (wort == "V") {
        const std::string ip = NaechstesFeld(daten), port = NaechstesFeld(daten);
        N.TriggerConnectionVormerken(von, ip, port, "V");
    } else if (wort == "M63") {
        const std::string text = NaechstesFeld(daten);
        N.StoerungGeroutet(von, text, NaechstesFeld(daten));
    } else if (wort == "M64") {
        N.VerbindungsDatenAnDuzo(von, NaechstesFeld(daten));
    } else if (wort == "M65") {
        N.SpielNichtErreicht(NaechstesFeld(daten));
    } else if (wort == "S-DONE") {
        N.RueckverbindungBestaetigt = true;
    } else if (wort == "WDD" || wort == "GPC" || wort == "PCK" || wort == "PM" || wort == "PM1" ||
               wort == "FNF" || wort == "FWAIT" || wort == "NM" || wort == "KUD" || wort == "BKD" ||
               wort == "NFP" || wort == "P2P") {
        Dienste().DateiTauschWort(von, wort, daten);
    } else if (wort == "FILE" || wort == "SETFILEDATE" || wort == "DEBUG DATA" ||
               ((wort == "GFILE" || wort == "Sende DEBUG") && direkt && N.IstAdministrator(s) &&
                Name(s) == von)) {
        Dienste().DateiWort(von, wort, daten);
    } else if (wort == "RREQ") {
        N.CRouten.CCPingResp(s, von, daten);
    } else if (wort == "ROUTE") {
        N.CRouten.CCRoute(s, von, daten);
    } else if (wort == "RAUMINFO") {
        Dienste().Raum().RaumInfoUebernehmen(von, daten);
    } else if (wort == "STEST") {
        Dienste().Raum().ServerTest(daten);
    } else if (wort == "SRES") {
        // A result for a C player: shown as command 19's (kvonline/lobby, ResultatAnzeigen).
    } else if (direkt && N.SpielerNummerVon(von) == s && N.VS.RoutedWort(von, wort, daten)) {
        // The relay-server lists speak only between directly linked peers, each on its own link.
    } else if (wort == "VServerEin") {
        // A player's own announcement: it changes only that player's picture.
        const bool vserver = NaechstesFeld(daten) == "1", mitC = NaechstesFeld(daten) == "1",
                   trigger = NaechstesFeld(daten) == "1";
        // Linked slots come first, then the C list, then the V list; only the first that knows the
        // name is updated.
        const int slot = N.SpielerNummerVon(von);
        const int c = N.CRouten.GetCSpielerinNummer(von);
        const int v = N.VS.GetVSpielerNummer(von, true);
        if (slot >= 0 && slot != N.EigeneNummer) {
            auto& sp = N.Spielerinnen[static_cast<std::size_t>(slot)];
            sp.VServer = vserver;
            // The mark can be set but not taken back by this word: a "0" in the second field
            // leaves an existing mark standing.
            sp.CMarke = sp.CMarke || mitC;
            sp.VermittlungsFlag = trigger;
        } else if (c >= 0) {
            auto& sp = N.CRouten.CSpielerinnen[static_cast<std::size_t>(c)];
            sp.VServer = vserver;
            sp.VermittlungsFlag = trigger;
        } else if (v >= 0) {
            auto& sp = N.VS.VSpielerinnen[static_cast<std::size_t>(v)];
            sp.VServer = vserver;
            sp.CMarke = sp.CMarke || mitC;
            sp.VermittlungsFlag = trigger;
        }
    } else if (wort == "Sende DEBUG" || wort == "GFILE" || wort == "ADMINSPERRE") {
        // Administration never travels routed: an administrator asks on the own link (command 98).
        Dienste().ProtokollZeile(101, wort + " von " + von + " über einen Umweg abgelehnt.");
    }
    // The table messages, seating and the relay-server tables' words are the lobby's
    // (kvonline/lobby, RoutedNachrichtVerarbeiten); messages, pictures and files the community's
    // (kvonline/community).
}

// ---------------------------------------------------------------- relays

std::int32_t TRouten::WegKostenUeber(int ziel, int relais) {
    const auto& r = N.Spielerinnen[static_cast<std::size_t>(relais)];
    const auto& z = N.Spielerinnen[static_cast<std::size_t>(ziel)];
    if (r.Ping >= 3000 || r.MittelPing >= 3000 || z.MittelPing >= 3000) return kKeinPingWert;
    // With the relay's ping at 100 and mean pings of 200 for the relay and 300 for the target, the
    // cost is 100 + 250 = 350. Both slots must be valid; they are not checked here.
    return r.Ping + (r.MittelPing + z.MittelPing) / 2;
}

int TRouten::ChatServerNummer(bool ohneEigeneWAN) {
    int zweite = -1;
    return ChatServerNummerExt(zweite, ohneEigeneWAN, 0);
}

std::uint32_t IPAlsZahl(const std::string& adresse) {
    std::uint32_t zahl = 0;
    std::size_t anfang = 0;
    for (int i = 0; i < 4 && anfang <= adresse.size(); ++i) {
        const std::size_t punkt = adresse.find('.', anfang);
        const int teil = ZahlOder(
            adresse.substr(anfang, punkt == std::string::npos ? std::string::npos : punkt - anfang), 0);
        // A part above 255 is added as it stands.
        zahl += static_cast<std::uint32_t>(teil < 0 ? 0 : teil) << (8 * (3 - i));
        // Without a further dot the start moves past the end and the loop stops, since substr
        // would throw there. After a trailing dot it equals the length, which substr accepts as an
        // empty part. "10.1" gives 10 * 2^24 + 2^16 = 167837696.
        anfang = punkt == std::string::npos ? adresse.size() + 1 : punkt + 1;
    }
    return zahl;
}

int TRouten::ChatServerSlot(int ohne, bool kleinste) {
    const auto besser = [kleinste](std::uint32_t wert, std::int64_t beste) {
        return kleinste ? wert < beste : wert > beste;
    };
    // The 64-bit start value 2^32 lies above every address, so any can win as the smallest. In the
    // search for the largest, an address that counts 0 never wins. Comparison is strict, so of
    // equal addresses the earlier slot stays.
    std::int64_t beste = kleinste ? std::int64_t{1} << 32 : 0;
    int sieger = -1, letzter = -1;
    // The first pass takes only mean pings below 500 ms, and the second drops that limit if nobody
    // qualified.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        for (int i = 0; i < kSlots; ++i) {
            const auto& sp = N.Spielerinnen[static_cast<std::size_t>(i)];
            if (i == ohne || i == N.EigeneNummer || !N.SlotVerbunden(i) || sp.CMarke || sp.AdresseAbweichend)
                continue;
            if (lauf == 2) letzter = i;
            if (lauf == 1 && sp.MittelPing >= 500) continue;
            const std::uint32_t wert = IPAlsZahl(sp.WanIP);
            if (besser(wert, beste)) {
                beste = wert;
                sieger = i;
            }
        }
        if (N.EigeneNummerGueltig() && N.EigeneNummer != ohne) {
            const auto& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
            const std::uint32_t wert = IPAlsZahl(e.WanIP);
            if (besser(wert, beste) && !e.CMarke && !e.AdresseAbweichend &&
                (lauf == 2 || e.MittelPing < 500)) {
                beste = wert;
                sieger = N.EigeneNummer;
            }
        }
        if (sieger >= 0) return sieger;
    }
    return N.EigeneNummerGueltig() ? N.EigeneNummer : letzter;
}

int TRouten::ChatServerNummerExt(int& zweite, bool ohneEigeneWAN, int minBuild) {
    zweite = -1;
    try {
        const bool eigen = N.EigeneNummerGueltig();
        const TSpielerin leer{};
        const TSpielerin& e = eigen ? N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)] : leer;
        const auto verbunden = [&](int i) {
            return i != N.EigeneNummer && N.SlotVerbunden(i) &&
                   N.Spielerinnen[static_cast<std::size_t>(i)].LinkZustand != 2;
        };
        // What a slot must fulfil in every pass below; the passes only add further conditions.
        const auto kandidat = [&](int i) {
            const auto& sp = N.Spielerinnen[static_cast<std::size_t>(i)];
            return verbunden(i) && (sp.Name.empty() || sp.Name[0] != '?') &&
                   (!ohneEigeneWAN || sp.WanIP != e.WanIP) && sp.Build >= minBuild && !sp.CMarke;
        };
        // c becomes the highest Leute among the candidates, d the first slot with it, and b the
        // highest build among those equal to c. Counts of 12, 12 and 8 with builds 40, 41 and 50
        // give c = 12 and b = 41.
        int c = -1, d = -1, b = -2;
        for (int i = 0; i < kSlots; ++i) {
            if (!kandidat(i)) continue;
            const auto& sp = N.Spielerinnen[static_cast<std::size_t>(i)];
            if (sp.Leute > c) {
                c = sp.Leute;
                d = i;
                b = sp.Build;
            } else if (sp.Leute == c) {
                b = std::max(b, sp.Build);
            }
        }
        c = std::max(c, 0);
        int beste = -1;
        std::int64_t besteWert = -1, zweiteWert = -1;
        // Each pass drops conditions until both places are filled: first the build and ping test,
        // then Servermodus 0, then the limits on load, people and pings. The values carry over, so
        // a looser pass can still put a better candidate in front and move the former best to
        // second.
        for (int lauf = 1; lauf <= 4 && (beste < 0 || zweite < 0); ++lauf) {
            for (int i = 0; i < kSlots; ++i) {
                if (d < 0 && verbunden(i)) d = i;
                if (!kandidat(i)) continue;
                const auto& sp = N.Spielerinnen[static_cast<std::size_t>(i)];
                const std::int64_t zp = N.ZPing(i), mp = sp.MittelPing;
                if (lauf == 1 && ((sp.Ping > 250 && sp.Ping > e.MittelPing) || sp.Build < AktuellerBuild))
                    continue;
                if (lauf <= 3 &&
                    (sp.Leute < c || N.SendetNoch(i) || zp >= 500 || mp >= 500 || (zp + mp) / 2 > 500))
                    continue;
                if (lauf <= 2 && sp.Servermodus != 0) continue;
                if (lauf == 3 && sp.Servermodus == 2) continue;
                // Pings of 100 and 300 give 1000 - 200 = 800. If Leute equals c and the build
                // equals b, a million is added, and 12 people add 12000: 1012800 in all. With
                // either ping at 1000 or more only the people count.
                std::int64_t wert = 0;
                if (zp < 1000 && mp < 1000) {
                    wert = std::max<std::int64_t>(0, 1000 - (zp + mp) / 2);
                    if (wert >= 500 && sp.Leute == c && sp.Build == b) wert += 1000000;
                }
                wert += 1000 * static_cast<std::int64_t>(sp.Leute);
                if (i == beste || i == zweite) continue;
                if (wert > besteWert) {
                    zweite = beste;
                    zweiteWert = besteWert;
                    beste = i;
                    besteWert = wert;
                } else if (wert > zweiteWert) {
                    zweite = i;
                    zweiteWert = wert;
                }
                d = i;
            }
        }
        if (beste >= 0 && c > 20 && eigen) {
            const auto& bs = N.Spielerinnen[static_cast<std::size_t>(beste)];
            const std::uint64_t jetzt = platform::tickCount64();
            // Choosing a relay can thus send a question to the chosen slot, at most once in ten
            // seconds.
            if (e.MittelPing < bs.Ping && e.Leute < bs.Leute && jetzt - SiehtAnzLeuteGefragt >= 10000) {
                SiehtAnzLeuteGefragt = jetzt;
                N.SendeBefehlAn(98, beste, "GET SIEHTANZLEUTE");
            }
        }
        if (!N.PingRundeLaeuft) N.ChatServerWahlTick = platform::tickCount64();
        // With a single candidate d is that same slot, so zweite may equal the returned one.
        // Callers must compare the two before sending to both.
        if (zweite < 0) zweite = d;
        return beste >= 0 ? beste : d;
    } catch (...) {
        Dienste().ExceptionProtokollieren("chatservernummerExt");
        zweite = -1;
        return -1;
    }
}

// ---------------------------------------------------------------- the route table

TRouten::TRoute* TRouten::RouteVon(const std::string& ziel) {
    // The pointer leads into the vector and holds only until an entry is added or erased; callers
    // turn it back into an index for erase.
    for (auto& r : RouteTabelle)
        if (GleicherName(r.Ziel, ziel)) return &r;
    return nullptr;
}

void TRouten::RerouteTabelle(const std::string& via, const std::string& ziel, bool erzwingen) {
    try {
        if (via.empty() || ziel.empty()) return;
        TRoute* r = RouteVon(ziel);
        if (!r) {
            // An existing route is left as it is, age included, unless the caller forces the
            // change or its relay is no longer linked.
            RouteTabelle.push_back({ziel, via, platform::tickCount64()});
        } else if (erzwingen || N.SpielerNummerVon(r->Via) < 0) {
            *r = {ziel, via, platform::tickCount64()};
        }
    } catch (...) {
        Dienste().ExceptionProtokollieren("RerouteTabelle");
    }
}

void TRouten::RouteEvtAufzeichnen(int slot, const std::string& ziel, bool erzwingen) {
    if (TPeerNetz::IstGueltigeNummer(slot) && Name(slot) != ziel) RerouteTabelle(Name(slot), ziel, erzwingen);
}

int TRouten::GetRoute(int slot, const std::string& ziel) {
    try {
        int ergebnis = -1;
        bool frage = false;
        // A table entry goes before the direct link. An entry whose relay has gone, or turned out
        // to be ourselves, is deleted.
        if (TRoute* r = RouteVon(ziel)) {
            if (r->Tick != 0) {
                const int via = N.SpielerNummerVon(r->Via);
                if (via < 0 || via == N.EigeneNummer) {
                    RouteTabelle.erase(RouteTabelle.begin() + (r - RouteTabelle.data()));
                    frage = true;
                } else {
                    ergebnis = via;
                }
            }
        } else {
            const int z = N.SpielerNummerVon(ziel);
            if (z >= 0 && z != N.EigeneNummer)
                ergebnis = z;
            else
                frage = true;
        }
        // Tells the neighbour on slot to drop its route through us; a slot of -1 asks for no such
        // message. SendeDatenPaketAn calls GetRoute with -1, so this does not recurse any further.
        if (frage && TPeerNetz::IstGueltigeNummer(slot) && N.EigeneNummerGueltig())
            SendeDatenPaketAn(N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].Name, Name(slot),
                              "RE&" + ziel, true, false);
        RouteTablePutzen();
        // A relay in this link state is not offered, but its entry stays in the table for later.
        if (ergebnis >= 0 && N.Spielerinnen[static_cast<std::size_t>(ergebnis)].LinkZustand == 2)
            ergebnis = -1;
        return ergebnis;
    } catch (...) {
        Dienste().ExceptionProtokollieren("GetRoute");
        return -1;
    }
}

void TRouten::RouteLoeschen(const std::string& via, const std::string& ziel) {
    TRoute* r = RouteVon(ziel);
    if (r && r->Via == via) RouteTabelle.erase(RouteTabelle.begin() + (r - RouteTabelle.data()));
}

void TRouten::RouteTablePutzen() {
    const std::uint64_t jetzt = platform::tickCount64();
    // If the clock reads less than at the last cleaning, the table is cleaned at once. Entries
    // from the future go too, because their unsigned age would wrap round.
    if (jetzt >= RouteTabelleGeputzt && jetzt - RouteTabelleGeputzt < kRoutenAlter) return;
    RouteTabelleGeputzt = jetzt;
    std::erase_if(RouteTabelle, [&](const TRoute& r) {
        return r.Tick == 0 || r.Tick > jetzt || jetzt - r.Tick > kRoutenAlter;
    });
}

std::int32_t TRouten::GetPakNum(const std::string& von, const std::string& an) {
    try {
        const std::string schluessel = von + "&" + an;
        auto it = PaketNummern.find(schluessel);
        if (it == PaketNummern.end()) {
            PaketNummern[schluessel] = 1;
            return 1;
        }
        const std::int32_t n = it->second + 1;
        // At the largest 32-bit number the entry is dropped, so the pair starts again at 1 and the
        // addition above cannot overflow.
        if (n == 2147483647)
            PaketNummern.erase(it);
        else
            it->second = n;
        return n;
    } catch (...) {
        Dienste().ExceptionProtokollieren("GetPakNumSendeDatenPaketAn");
        PaketNummern.clear();
        return 0;
    }
}

void TRouten::Anmeldung() {
    PaketNummern.clear();
    SchnellePfadSuche = Dienste().WerteDatei().ReadBool("Einstellungen", "SchnellePfadSuche", true);
    SchnellePfadSucheDirekt =
        Dienste().WerteDatei().ReadBool("Einstellungen", "SchnellePfadSucheDirekt", true);
    AktuellerBuild = ZahlOder(N.VoraussetzungWert("UpToDate", "Build", "0"), 0);
}

// ---------------------------------------------------------------- rerouted commands

void TRouten::ReRouteBefehl(int befehl, const std::string& ziel, const std::string& text) {
    // A direct target gets the bare text under its own command number; a relay gets this wrapped
    // form under 102, which ReRouteEmpfangen takes apart. It carries neither packet number nor hop
    // budget.
    const std::string p = std::to_string(befehl) + "&" + ziel + "&" + text;
    const int slot = N.SpielerNummerVon(ziel);
    if (slot >= 0 && slot != N.EigeneNummer) {
        N.SendeBefehlAn(befehl, slot, text);
        // A slow direct line: a second copy through a gateway that is faster.
        if (SchnellePfadSucheDirekt && IstUmwegSchneller(slot)) {
            const auto [g, alt] = N.CRouten.getCCGateway("ReRouteBefehl1", ziel);
            if (g >= 0 && g != slot)
                N.SendeBefehlAn(102, g, p);
            else if (alt >= 0 && alt != slot)
                N.SendeBefehlAn(102, alt, p);
        }
        return;
    }
    int g = -1, alt = -1;
    if (SchnellePfadSuche) std::tie(g, alt) = N.CRouten.getCCGateway("ReRouteBefehl2", ziel);
    // Gateway first, then its alternative, and the chat server only when neither is known.
    const int relais = g >= 0 ? g : alt >= 0 ? alt : ChatServerNummer(false);
    if (relais >= 0) N.SendeBefehlAn(102, relais, p);
}

bool TRouten::IstUmwegSchneller(int slot) {
    if (!N.EigeneNummerGueltig() || !TPeerNetz::IstGueltigeNummer(slot)) return false;
    const auto& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
    const auto& z = N.Spielerinnen[static_cast<std::size_t>(slot)];
    if (e.MittelPing >= 1000 || z.MittelPing >= 1000) return false;
    // A ping of 800 against mean pings of 200 and 400 gives 800 > 300, so the detour wins. At 450
    // the answer is false whatever the means are, as the line does not count as slow.
    return z.Ping > 500 && z.Ping > (e.MittelPing + z.MittelPing) / 2;
}

void TRouten::ReRouteEmpfangen(int s, const std::string& text) {
    std::string rest = text;
    // An unreadable number becomes -1, which UmleitungErlaubt refuses like any other command
    // outside its list.
    const std::int32_t befehl = ZahlOder(NaechstesFeld(rest), -1);
    const std::string ziel = NaechstesFeld(rest);
    const int slot = N.SpielerNummerVon(ziel);
    if (!UmleitungErlaubt(befehl)) {
        Dienste().ProtokollZeile(
            102, "Umleitung von Befehl " + std::to_string(befehl) + " von " + Name(s) + " abgelehnt.");
        return;
    }
    // A reroute goes one step only: if the target is not linked here it is dropped and not passed
    // to another relay, so it cannot circle.
    if (slot >= 0 && slot != N.EigeneNummer) N.SendeBefehlAn(befehl, slot, rest);
}

}  // namespace kvonline::peer
