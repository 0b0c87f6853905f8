#pragma once
// The message boxes of the IDE, which also ask for a constant's new name with "Замена имен идентификаторов" when an
// old scheme is converted.

#include "platform/ui/MessageService.h"

namespace studio {

class DialogMessageService : public ui::WidgetMessageService {
public:
    using ui::WidgetMessageService::WidgetMessageService;

    ui::NameReplaceAnswer AskNameReplace(const std::string& name, const std::string& location,
                                         const std::string& proposal) override;
};

} // namespace studio
