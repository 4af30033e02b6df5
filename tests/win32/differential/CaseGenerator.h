#pragma once
// Random drawings and dialog entries for whole runs of the command: the exchange
// file as the host writes it and the settings file, both UTF-8 with a byte-order
// mark and CR LF. The same engine state gives the same bytes.
#include <random>
#include <string>

struct GeneratedCase {
  std::string exchange;  // JWC_TEMP.TXT
  std::string settings;  // Quelt.dat
};

GeneratedCase GenerateCase(std::mt19937_64& engine);
