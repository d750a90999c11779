#include "duzo/table/szene.h"

#include "duzo/engine/tisch.h"
#include "duzo/table/weismarken.h"

namespace duzo::table {

TMalEingaben MalEingabenVonTisch(const TTisch& tisch, const TMalFlags& flags) {
    TMalEingaben e;
    e.Modus = tisch.Modus;
    e.TischStatus = tisch.TischStatus;
    e.Hand1 = tisch.Spiel.Hand[1];
    if (tisch.WeisMarkenGesetzt && tisch.Spiel.StichNr <= 1) e.WeisMarken1 = tisch.WeisMarken;
    e.Sitz1SpieltMit = tisch.SpieltMit[1] != 0;
    for (int s = 1; s <= 4; ++s) {
        e.TischKarten[s] = tisch.TischKarten[s];
        e.StichAnsagen[s] = tisch.Sticheln().SticheAnsagen[s];
    }
    if (IstSitz(tisch.TrumpfkarteLiegtBei)) {
        e.TrumpfkarteSitz = tisch.TrumpfkarteLiegtBei;
        e.Trumpfkarte = tisch.Spiel.Trumpfkarte;
    }
    e.HoechstesGebot = tisch.Sticheln().Hoechstgebot;
    e.Flags = flags;
    return e;
}

TSzene SzeneAufbauen(const TMalEingaben& e, const TTischGeometrie& g) {
    TSzene z;
    for (int s = 1; s <= 9; ++s) {
        const TKarte& k = e.Hand1[s];
        // Seat 1 out of a Handjass round keeps its hand on view although the cards count as played.
        // Only there: the window's creation marks seat 1 out. Without a game the hand is empty (its
        // cleared slots would show as nine sixes).
        if (e.Modus == KeinSpiel || (k.Gespielt && (e.Sitz1SpieltMit || e.Modus != Handjass))) continue;
        if (e.TrumpfkarteSitz == 1 && KarteGleich(k, e.Trumpfkarte)) continue;
        TPunkt p = HandSlotPosition(s);
        if (s == e.Flags.WeisGleitSlot)
            p.y -= e.Flags.WeisGleitHoehe;
        else if (e.WeisMarken1[s])
            p.y -= WeisMarkeHoehe;
        if (KarteZeichenbar(k.Farbe, k.Wert, p.x)) z.Karten.push_back({k.Farbe, k.Wert, p, 1, s});
    }
    for (int i = 1; i <= 4; ++i) {
        const TKarte& k =
            e.TischKarten[i].Gespielt == 1 || e.TrumpfkarteSitz != i ? e.TischKarten[i] : e.Trumpfkarte;
        const TPunkt p = g.Platz(i);
        const bool liegt = e.TischKarten[i].Gespielt == 1 || e.TrumpfkarteSitz == i;
        if (liegt && KarteZeichenbar(k.Farbe, k.Wert, p.x)) z.Karten.push_back({k.Farbe, k.Wert, p, i, 0});
    }
    if (e.Modus == Sticheansagen) {
        // The trump-choice pictures while the human makes trump.
        z.TrumpfWahl = e.TischStatus == trumpfe_1;
        // Before the first announcement the discs show the bids: drawing the (empty) announcements
        // would wipe them.
        bool angesagt = false;
        for (int i = 1; i <= 4; ++i) angesagt = angesagt || e.StichAnsagen[i] >= 0;
        z.Bietbilder = angesagt && (e.Flags.AnsagenSichtbar || e.TischStatus == sage_1 ||
                                    e.TischStatus == Es_wird_geboten);
        if (e.TischStatus == bieten_1) {
            z.Wahl = {true, e.HoechstesGebot + 1, -1};
        } else if (e.TischStatus == sage_1) {
            int angesagt = 0;
            for (int i = 1; i <= 4; ++i)
                if (e.StichAnsagen[i] >= 0) ++angesagt;
            int verboten = -1;
            if (angesagt == 3) verboten = 9 - (e.StichAnsagen[2] + e.StichAnsagen[3] + e.StichAnsagen[4]);
            z.Wahl = {true, 0, verboten};
        }
    }
    z.AnsageLabel = e.Flags.SchaetzungsFeldSichtbar;
    return z;
}

bool MalPauseAktiv(std::uint32_t malFehlerTick, std::uint32_t jetzt) {
    return malFehlerTick != 0 && jetzt >= malFehlerTick && jetzt - malFehlerTick < 1000;
}

}  // namespace duzo::table
