// The call order of a command, in words for a user.
#include <string_view>

#include <kesmo/exchange/JwwGaibu.h>

std::string_view kesmo::Describe(OrderStatus status) {
  switch (status) {
    case OrderStatus::Kept:
      return "the calls came in the order the writer needs";
    case OrderStatus::SentBeforeInit:
      return "commands were sent after reading the exchange file and before S_Init";
    case OrderStatus::SetAfterSend:
      return "an attribute was set for added entities after commands were sent";
  }
  return "unknown call order";
}
