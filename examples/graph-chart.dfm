object GraphChartForm: TForm
  Width = 640
  Height = 400
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 640
    Height = 400
    BevelOuter = bvNone
    Header.Text = 'Company structure'
    Header.Font.Size = 12
    Footer.Visible = False
    Legend.Visible = False
    BottomAxis.Options = []
    BottomAxis.Minimum = 50
    BottomAxis.Maximum = 670
    BottomAxis.Visible = False
    LeftAxis.Options = []
    LeftAxis.Minimum = -12
    LeftAxis.Maximum = 138
    LeftAxis.Visible = False
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object Company: TPXGraphChart
    Panel = ChartPanel1
    Caption = 'Company'
    Values = <
      item
        Caption = 'Board'
        Color = $00B47C1F
        X = 320.0
        Y = 95.5
        Width = 80.0
        Height = 30.0
        Level = 0
        Style = ssRoundRect
        Pen.Color = clGray
        Links = <
          item
            Pen.Color = clGray
            Pen.Width = 2
            ValueIndex = 1
          end
          item
            Pen.Color = clGray
            Pen.Width = 2
            ValueIndex = 2
          end
          item
            Pen.Color = clGray
            Pen.Width = 2
            ValueIndex = 3
          end>
      end
      item
        Caption = 'Research'
        Color = $000E7FFF
        X = 120.0
        Y = 50.5
        Width = 80.0
        Height = 30.0
        Level = 1
        Style = ssEllipse
        Pen.Color = clGray
        Links = <
          item
            Pen.Color = clGray
            Pen.Width = 2
            ValueIndex = 4
          end
          item
            Caption = 'prototypes'
            Pen.Color = clGray
            Pen.Width = 2
            ValueIndex = 5
          end>
      end
      item
        Caption = 'Production'
        Color = $002CA02C
        X = 320.0
        Y = 50.5
        Width = 80.0
        Height = 30.0
        Level = 1
        Style = ssRectangle
        Pen.Color = clGray
        Links = <
          item
            Pen.Color = clGray
            Pen.Width = 2
            ValueIndex = 5
          end
          item
            Pen.Color = clGray
            Pen.Width = 2
            ValueIndex = 6
          end>
      end
      item
        Caption = 'Sales'
        Color = $002827D6
        X = 520.0
        Y = 50.5
        Width = 80.0
        Height = 30.0
        Level = 1
        Style = ssHexagon
        Pen.Color = clGray
        Links = <
          item
            Pen.Color = clGray
            Pen.Width = 2
            ValueIndex = 7
          end
          item
            Pen.Color = clGray
            Pen.Width = 2
            ValueIndex = 8
          end>
      end
      item
        Caption = 'Lab'
        Color = $00BD6794
        X = 80.0
        Y = 5.5
        Width = 80.0
        Height = 30.0
        Level = 2
        Style = ssRectangle
        Pen.Color = clGray
      end
      item
        Caption = 'Plant'
        Color = $004B568C
        X = 200.0
        Y = 5.5
        Width = 80.0
        Height = 30.0
        Level = 2
        Style = ssRectangle
        Pen.Color = clGray
      end
      item
        Caption = 'Logistics'
        Color = $00C277E3
        X = 320.0
        Y = 5.5
        Width = 80.0
        Height = 30.0
        Level = 2
        Style = ssRectangle
        Pen.Color = clGray
      end
      item
        Caption = 'Retail'
        Color = $007F7F7F
        X = 440.0
        Y = 5.5
        Width = 80.0
        Height = 30.0
        Level = 2
        Style = ssRectangle
        Pen.Color = clGray
      end
      item
        Caption = 'Online'
        Color = $0022BDBC
        X = 560.0
        Y = 5.5
        Width = 80.0
        Height = 30.0
        Level = 2
        Style = ssRectangle
        Pen.Color = clGray
      end>
  end
end
