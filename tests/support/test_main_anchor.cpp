// Keeps the support library non-empty until the fakes arrive.
namespace pw::testing_support {
int Anchor() { return 0; }
}  // namespace pw::testing_support
