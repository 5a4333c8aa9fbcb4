// Plausibility, warning and hint messages of a calculated design record,
// grouped by topic keys.  Each message is one HTML line in one of four
// colours; the texts come from core/topic_texts.h.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/design_data.h"
#include "core/number_format.h"

namespace velmora {

// The message line wrappers: the text between an opening font tag of the
// colour and "<br></font>".
std::string RedMessage(std::string_view text);    // #FF0000 errors, limits not kept
std::string BlueMessage(std::string_view text);   // #0000FF warnings and notes
std::string GreenMessage(std::string_view text);  // #008000 a limit is met
std::string GreyMessage(std::string_view text);   // #808080 measures, values for information

// The topic keys that "*" runs, in this order.  "OV" is a recognised key
// without checks.  "AB" names, once each, the load cases in use whose
// calculation stopped (whatever the load case asked for), "NB" the stop of
// the clarifier calculation; the other topics
// skip every result that is not calculated.
inline constexpr const char* kTopicKeys[] = {"AB", "RZ", "VE", "ZB", "T", "T1", "T2", "NV", "RF", "PV",
                                            "TTS", "PF", "PH", "NB", "TE", "ANB", "HNB", "ENB", "SOTR"};

// Fills the "%W.Df" fields of a message text in turn with the values, using
// the decimal separator of nf; "%%" is a percent sign.  A field without a
// value stays as it stands; a value that is not a finite number shows as "-".
std::string formatTopicText(std::string_view text, std::initializer_list<double> values,
                            const NumberFormat& nf);

// Appends the messages of one topic key for load case k (0 to 6) of the
// record to messages; the record is not changed and the list never cleared.
// The key is compared in capitals, without removing blanks; "*" runs every
// topic in the order of kTopicKeys; an unknown key adds nothing, as does a
// load-case index outside 0 to 6.  Numbers in the texts use nf.  Returns
// whether a message was added.
bool CheckTopic(std::string_view key, const TData& data, int k, const NumberFormat& nf,
                std::vector<std::string>& messages);

// The topic keys of a key text: trailing white space (line ends included) is
// removed, then the text is split at every ';' from left to right; the parts
// are not trimmed.  An empty text gives no keys.
std::vector<std::string> splitTopicKeys(std::string_view keys);

// Whether one of the topic keys of a key text (as splitTopicKeys gives them)
// is key, compared as CheckTopic compares (without regard to case).
bool TopicKeysAsk(std::string_view keys, std::string_view key);

// Runs CheckTopic once per key of a key text (as splitTopicKeys gives them)
// in order, so that the messages of one key follow those of the previous.
// Returns whether any message was added.
bool CheckTopics(std::string_view keys, const TData& data, int k, const NumberFormat& nf,
                 std::vector<std::string>& messages);

}  // namespace velmora
