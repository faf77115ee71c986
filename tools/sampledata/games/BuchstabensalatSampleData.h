#pragma once

#include <string>

// The letter-scramble quiz's question table, for the fuzz seeds.
std::string BuchstabensalatQuestionsCsv();
