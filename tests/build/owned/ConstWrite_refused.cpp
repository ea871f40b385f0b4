// A const member writes what the part owns.
#include "viewer/Owned.h"

struct Figures {
    int value = 0;
};

class Part {
public:
    explicit Part(Figures &figures) : m_figures(figures) {}
    void paint() const { m_figures->value = 1; }

private:
    Owned<Figures> m_figures;
};

int main()
{
    Figures f;
    Part(f).paint();
}
