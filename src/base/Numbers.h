#pragma once

#include <QString>

namespace base {

// A number with a blank before its digits in place of a plus sign (" 3", "-3"),
// the form numbers take in messages, labels and files.
inline QString signedForm(long long n) {
    return n < 0 ? QString::number(n) : u' ' + QString::number(n);
}

}  // namespace base
