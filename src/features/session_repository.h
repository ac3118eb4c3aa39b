#pragma once

#include <memory>

namespace pw {

class IGameStorage;

// The number of the last session started.
class SessionRepository {
public:
    static constexpr const char* SessionNumberKey = "SessionNumberKey";

    explicit SessionRepository(std::unique_ptr<IGameStorage> gameStorage);
    ~SessionRepository();

    int GetSessionNumber();
    // Not committed here; see CommitChanges.
    void SetSessionNumber(int sessionNumber);
    void CommitChanges();

private:
    std::unique_ptr<IGameStorage> _gameStorage;
};

}  // namespace pw
