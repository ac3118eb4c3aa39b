#include <cstdio>

int main() {
    std::puts("Peekaword");
    return 0;
}
