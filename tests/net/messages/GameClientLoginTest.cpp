#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/login/login.h"

using namespace kv::net;

// The game client reads the login answer by field name: every name it uses must be a field of the catalogue's
// class, or the session would be lost.
TEST(GameClientLogin, TheCatalogueClassesCarryEveryFieldTheClientUses)
{
    const GameClientLoginClasses classes = messages::gameClientLoginClasses();
    struct Case {
        const CommandClass& commandClass;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {classes.loginAnswer, {"sessionId:string"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.commandClass.create);
        const NetCommandPtr command = c.commandClass.create();
        const auto* record = dynamic_cast<const DIYObject*>(command.get());
        ASSERT_NE(record, nullptr);
        const auto list = record->getFieldList();
        for (const std::string& field : c.fields)
            EXPECT_NE(std::find(list.begin(), list.end(), field), list.end()) << field;
    }
    EXPECT_TRUE(classes.welcomeNotify.create && classes.reLoginAnswer.create && classes.createAccountAnswer.create);
}
