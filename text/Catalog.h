#pragma once
// The numbered message catalog and the short names: every text the learner reads comes from here.
// The messages themselves are named and typed in vx::texts (text/CatalogCodes.h, see text/Message.h).
#include "platform/BoxStyle.h"
#include "text/CatalogCodes.h"
#include "text/Message.h"
#include "text/MessageArg.h"

#include <QString>
#include <cstdint>

namespace vx {

// The formatting of a message: every "||" becomes a carriage return, then "%1" the first argument,
// then "%2" the second; each replacement resumes after what it inserted.
QString FormatMessage(const QString& text, const MessageArg& arg1 = {}, const MessageArg& arg2 = {});
QString ShortName(Short code);
// By number, for codes that come from outside; a code without a text gives the empty text.
QString ShortName(int code);
// FatalError with placeCode * 1,000,000 + point and the detail. Returns; the caller ends the program.
void ReportFatal(int placeCode, std::int32_t point, const QString& detail = QString());

// The application title, the caption of every message box.
inline const QString kAppTitle = QStringLiteral("Voxtera");

} // namespace vx
