// A const member writes through a copy of what the part owns.
#include "viewer/Owned.h"

struct Figures {
    int value = 0;
};

class Part {
public:
    explicit Part(Figures &figures) : m_figures(figures) {}
    void paint() const
    {
        Owned<Figures> copy = m_figures;
        copy->value = 1;
    }

private:
    Owned<Figures> m_figures;
};

int main()
{
    Figures f;
    Part(f).paint();
}
