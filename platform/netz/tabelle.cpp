// The one entry point of the network module.
#include "platform/netz/netz.h"

extern "C" __attribute__((visibility("default"))) const platform::netzmodul::Tabelle*
duzo_netzmodul_tabelle() {
    using namespace platform::netzmodul;
    static const Tabelle tabelle{kSchnittstelle, DUZO_NETZ_STEMPEL, NeueTcpLeitung, NeuerTcpHoerer,
                                 NeuerHttpAbruf, AdapterAdressen,   SntpUnixMs};
    return &tabelle;
}
