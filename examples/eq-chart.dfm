object EQChartForm: TForm
  Width = 560
  Height = 360
  Color = 2105376
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 360
    BevelOuter = bvNone
    Header.Text = 'Equaliser with peak hold'
    Header.Font.Size = 12
    Footer.Visible = False
    RightAxis.Visible = False
    TopAxis.Visible = False
    Color = 2105376
    Gradient.Visible = False
    Background.Brush.Color = 2105376
    ChartShadow.Visible = False
    Header.Font.Color = clWhite
    Legend.Visible = False
    BottomAxis.Options = [aoAutoMinimum, aoAutoMaximum, aoLabels]
    BottomAxis.Labels.Font.Color = clWhite
    LeftAxis.Options = [aoAutoMinimum, aoAutoMaximum, aoLabels]
    LeftAxis.Labels.Font.Color = clWhite
  end
  object Spectrum: TPXEQChart
    Panel = ChartPanel1
    Caption = 'Spectrum'
    Color = clLime
    Subdivisions = 16
    Spacing = 25
    Options = [coShowInLegend, coSingleValues, coSelectable, coSelectionColor, coSelectionPen]
    Values = <
      item
        Caption = '32'
        Value = 55.0
        High = 70.0
      end
      item
        Caption = '64'
        Value = 72.0
        High = 80.0
      end
      item
        Caption = '125'
        Value = 88.0
        High = 95.0
      end
      item
        Caption = '250'
        Value = 64.0
        High = 75.0
      end
      item
        Caption = '500'
        Value = 47.0
        High = 60.0
      end
      item
        Caption = '1k'
        Value = 58.0
        High = 66.0
      end
      item
        Caption = '2k'
        Value = 76.0
        High = 85.0
      end
      item
        Caption = '4k'
        Value = 69.0
        High = 80.0
      end
      item
        Caption = '8k'
        Value = 41.0
        High = 52.0
      end
      item
        Caption = '16k'
        Value = 28.0
        High = 40.0
      end>
  end
end
