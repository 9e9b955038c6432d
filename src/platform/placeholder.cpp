// Placeholder so the shared platform library has a source until its pieces are built.
namespace symcheck {}
