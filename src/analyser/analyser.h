// The analyser's public interface: what the programs include. Everything in
// the folders below (driver/, verbs/, nouns/, clitics/, lexicon/) is internal,
// apart from the headers that say they are shared on purpose.
#ifndef TAMIL_ANALYSER_ANALYSER_H_
#define TAMIL_ANALYSER_ANALYSER_H_

#include "analyser/analysis.h"
#include "analyser/driver/driver.h"
#include "analyser/lexicon/dictionary.h"
#include "analyser/lexicon/lexicon.h"
#include "analyser/lexicon/records.h"

#endif  // TAMIL_ANALYSER_ANALYSER_H_
