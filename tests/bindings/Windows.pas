{ A stand-in of the Windows unit with the types Winkova.pas takes from it, so that Free
  Pascal on Linux checks the declarations. }
unit Windows;

{$MODE DELPHI}

interface

type
  HDC = PtrUInt;
  HBITMAP = PtrUInt;
  TLogFontA = record
    lfHeight: LongInt;
  end;
  PLogFontA = ^TLogFontA;

implementation

end.
