#pragma once

#include "ParameterText.h"

#include <array>

// The eleven parameter rows of the configuration panel: label, box and the note of where
// the board keeps the value in its EEPROM (a tooltip on boxes 0 to 3, an unseen tag on the
// others). Captions are padded so that their colons line up in the fixed-pitch face.
struct ParameterRow {
    const char* caption;
    const char* captionTooltip; // empty: none
    const char* initialText;
    const char* boxTooltip; // empty: none
    const char* boxTag;     // empty: none
    int labelTopTw;
    int labelWidthTw;
    int boxTopTw;
};

inline constexpr std::array<ParameterRow, kParameterCount> kParameterRows{{
    {"Valeur registre REG_CONTROL      :", "", "80", "@ 1 eeprom", "", 870, 4080, 870},
    {"Valeur registre REG_ANALOG_CTL   :", "", "44", "@ 2  eeprom", "", 1200, 4080, 1200},
    {"Valeur registre REG_CRYSTAL_ADJ  :", "Valeur de 0 à 63", "40", "@ 3 eeprom", "", 1530, 4080,
     1530},
    {"Valeur registre REG_VCO_CAL      :", "Valeurs : 00-40-80-C0", "C0", "@ 4 eeprom", "", 1860,
     4080, 1860},
    {"Valeur registre REG_SYN_LOCK_CNT : ", "Valeur 1-255  (delai de suppl de 2µS par bit)", "FF",
     "", "@ 5 eeprom", 2190, 4200, 2190},
    {"Valeur registre REG_PA           :", "Niveau ampli interne - Valeur de 0 à 7 admise", "07",
     "", "@ 6 eeprom", 2520, 4080, 2520},
    {"Valeur temporisation en µS       :", "", "07", "", "@ 7 eeprom", 2850, 4080, 2820},
    {"Valeur tempo acqui en mS x coeff :", "", "01", "", "@ 8 eeprom", 3180, 4080, 3120},
    {"Valeur coeff tempo acquisition   :",
     "Coeff multiplicateur pour la temporisation d'acquisition", "01", "", "@ 9 eeprom", 3510, 4080,
     3450},
    {"Nombre de chaîne à scruter       :",
     "Coeff multiplicateur pour la temporisation d'acquisition", "50", "", "@ 10 eeprom", 3840,
     4080, 3780},
    {"N° de début de chaîne à scruter  :",
     "Coeff multiplicateur pour la temporisation d'acquisition", "01", "", "@ 10 eeprom", 4170,
     4080, 4110},
}};

inline constexpr int kLabelLeftTw = 60;
inline constexpr int kLabelHeightTw = 225;
inline constexpr int kBoxLeftTw = 4320;
inline constexpr int kBoxWidthTw = 735;
inline constexpr int kBoxHeightTw = 285;
inline constexpr int kAcquisitionDelayBox = 7; // its tooltip shows the acquisition time
inline constexpr int kAcquisitionMultiplierBox = 8;
